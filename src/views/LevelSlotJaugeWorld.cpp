/*
 * Fills in a level slot: its number, the background colour for its state and, for the current
 * level, a pulse.
 */
#include "views/LevelSlotJaugeWorld.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <string>

namespace bc {

void LevelSlotJaugeWorld::Init(int _Level, LevelState _LevelState)
{
    m_state = _LevelState;
    if (UIText* text = m_TextLevel.Get()) text->SetText(std::to_string(_Level));
    UIImage* back = m_FondImage.Get();
    switch (_LevelState) {
    case LevelState::next:
        if (back) back->SetColor(m_ColorNextLevel);
        break;
    case LevelState::completed:
        if (back) back->SetColor(m_ColorCompletedLevel);
        break;
    case LevelState::actual:
        if (back) back->SetColor(m_ColorActualLevel);
        // Swings between the slot's own scale and 1.2, half a second each way; -1 repeats without
        // end, and nothing here stops it.
        Tweens::Scale(gameObject(), 1.2f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        break;
    }
}

} // namespace bc
