#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "views/ProgressStates.h"

namespace bc {

class UIImage;
class UIText;

/// One level's slot in the world gauge of the menu.
class LevelSlotJaugeWorld : public Component {
public:
    Ref<UIText> m_TextLevel;
    Ref<UIImage> m_FondImage;
    /// Not read.
    Ref<UIImage> m_JaugeImage;
    Color m_ColorActualLevel = Color::Hex(0xFFD23F);
    Color m_ColorNextLevel = Color::Hex(0xFFFFFF, 0.35f);
    Color m_ColorCompletedLevel = Color::Hex(0x35C96A);

    /// The level number and the colour of its state; the current level pulses for ever.
    void Init(int _Level, LevelState _LevelState);
    [[nodiscard]] LevelState state() const { return m_state; }

private:
    LevelState m_state = LevelState::next;
};

} // namespace bc
