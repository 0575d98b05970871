/*
 * Puts a segment into a state by setting its line and both slots together. Three of the states are
 * applied at once, while Filling runs a tween on the line and fills the right slot only when that
 * ends. The last segment goes through the same path and adds its beat through OnFilled.
 */
#include "views/ProgressBarItem.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "views/ProgressBarSlot.h"

namespace bc {

void ProgressBarItem::SetItemTo(ItemState _State, std::function<void()> _OnSetCompleted)
{
    m_state = _State;
    // A fill still running from an earlier call would keep writing its own amount over the state
    // set here.
    m_fill.Kill();
    UIImage* line = m_ProgressLine.Get();
    ProgressBarSlot* left = m_SlotLeft.Get();
    ProgressBarSlot* right = m_SlotRight.Get();
    auto done = [&] {
        if (_OnSetCompleted) _OnSetCompleted();
    };
    switch (_State) {
    case ItemState::Empty:
    case ItemState::WaitingToFill:
    case ItemState::Filled: {
        const bool waiting = _State == ItemState::WaitingToFill;
        const bool filled = _State == ItemState::Filled;
        if (line) line->SetFillAmount(filled ? 1.0f : 0.0f);
        if (left) {
            // Only Empty empties the left slot. WaitingToFill shows it filled and beating, with
            // the line at 0 and the right slot empty.
            left->SetStateTo(_State == ItemState::Empty ? SlotState::Empty : SlotState::Filled);
            left->SetBeatScaleLoop(waiting);
        }
        if (right) right->SetStateTo(filled ? SlotState::Filled : SlotState::Empty);
        done();
        return;
    }
    case ItemState::Filling:
        break;
    }
    if (left) {
        left->SetStateTo(SlotState::Filled);
        left->SetBeatScaleLoop(false);
    }
    if (right) right->SetStateTo(SlotState::Empty);
    // Holds the segment by Ref because the tween ends in a later frame; if the segment is gone by
    // then, the completion action is dropped too. The right slot is filled before OnFilled, so an
    // override finds it in its final state.
    auto finish = [self = Ref<ProgressBarItem>(this), onCompleted = std::move(_OnSetCompleted)] {
        ProgressBarItem* item = self.Get();
        if (!item) return;
        if (ProgressBarSlot* r = item->m_SlotRight.Get()) r->SetStateTo(SlotState::Filled);
        item->OnFilled();
        if (onCompleted) onCompleted();
    };
    // Without a line there is nothing to animate, so the end steps run within this call.
    if (!line) {
        finish();
        return;
    }
    line->SetFillAmount(0);
    const Ref<UIImage> lineRef(line);
    // The amount goes evenly from 0 to 1 over kFillSeconds, so it is 0.5 after half a second. If
    // the image is gone, the getter answers 1, the end value.
    m_fill = Tweens::Float(
                 *this, [lineRef] { return lineRef ? lineRef->fillAmount() : 1.0f; },
                 [lineRef](const float& f) {
                     if (UIImage* l = lineRef.Get()) l->SetFillAmount(f);
                 },
                 1.0f, kFillSeconds)
                 .SetEase(Ease::Linear)
                 .OnComplete(std::move(finish));
}

void ProgressBarItemEnd::SetItemTo(ItemState _State, std::function<void()> _OnSetCompleted)
{
    if (UIImage* star = m_SlotStar.Get()) star->gameObject().transform().SetLocalScale({0.7f, 0.7f, 1});
    ProgressBarItem::SetItemTo(_State, std::move(_OnSetCompleted));
}

void ProgressBarItemEnd::OnFilled()
{
    if (ProgressBarSlot* right = m_SlotRight.Get()) right->SetBeatScaleLoop(true);
}

} // namespace bc
