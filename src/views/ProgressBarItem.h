#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"
#include "views/ProgressStates.h"

#include <functional>

namespace bc {

class ProgressBarSlot;
class UIImage;

/// One segment of a progress bar: a line that fills between a slot on its left and one on its right.
class ProgressBarItem : public Component {
public:
    static constexpr float kFillSeconds = 1.0f;

    Ref<UIImage> m_ProgressLine;
    Ref<ProgressBarSlot> m_SlotRight, m_SlotLeft;

    /// Sets the segment's line and slots; `_OnSetCompleted` runs once it is there (at the end of the
    /// fill for Filling, at once otherwise).
    virtual void SetItemTo(ItemState _State, std::function<void()> _OnSetCompleted);
    [[nodiscard]] ItemState state() const { return m_state; }
    ~ProgressBarItem() override = default;

protected:
    /// Called when a fill reaches its end, before the completion action.
    virtual void OnFilled() {}

private:
    ItemState m_state = ItemState::Empty;
    TweenHandle m_fill;
};

/// The last segment: a star at its end, which beats once the bar is full.
class ProgressBarItemEnd : public ProgressBarItem {
public:
    Ref<UIImage> m_SlotStar;
    void SetItemTo(ItemState _State, std::function<void()> _OnSetCompleted) override;

protected:
    void OnFilled() override;
};

} // namespace bc
