#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"
#include "views/ProgressStates.h"

namespace bc {

class UIImage;

/// A slot at the end of a progress bar's segment: a background and a foreground shown when filled,
/// which can beat (grow and shrink) to draw the eye.
class ProgressBarSlot : public Component {
public:
    /// The running beat.
    TweenHandle m_Sequence;
    Ref<UIImage> m_SlotBackground, m_SlotForeground;

    void SetStateTo(SlotState _State);
    /// On: an endless beat (1.3 times in 0.5 s and back in 0.5 s); a beat already running goes on
    /// as it is. Off: the beat stops where it is.
    void SetBeatScaleLoop(bool _IsActive);
    [[nodiscard]] SlotState state() const { return m_state; }
    [[nodiscard]] bool IsBeating() const { return m_Sequence.IsActive(); }

private:
    SlotState m_state = SlotState::Empty;
};

} // namespace bc
