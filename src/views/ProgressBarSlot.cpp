/*
 * Shows a slot's state by switching the objects of its two pictures, and runs its beat as a
 * looping sequence on the slot's own object, independent of that state.
 */
#include "views/ProgressBarSlot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"

namespace bc {

void ProgressBarSlot::SetStateTo(SlotState _State)
{
    m_state = _State;
    // Hidden switches both pictures off, Empty leaves the background alone, and Filled shows both.
    if (UIImage* back = m_SlotBackground.Get()) back->gameObject().SetActive(_State != SlotState::Hidden);
    if (UIImage* front = m_SlotForeground.Get()) front->gameObject().SetActive(_State == SlotState::Filled);
}

void ProgressBarSlot::SetBeatScaleLoop(bool _IsActive)
{
    if (!_IsActive) {
        m_Sequence.Kill();
        return;
    }
    if (m_Sequence.IsActive()) return; // two beats on one slot would fight over its scale
    Sequence beat = Tweens::NewSequence(gameObject());
    beat.Append(Tweens::Scale(gameObject(), 1.3f, 0.5f).SetEase(Ease::InOutSine));
    beat.Append(Tweens::Scale(gameObject(), 1.0f, 0.5f).SetEase(Ease::InOutSine));
    // Repeats until SetBeatScaleLoop(false) kills the sequence.
    beat.SetLoops(-1);
    m_Sequence = beat;
}

} // namespace bc
