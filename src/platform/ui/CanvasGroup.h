#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Opacity and touch handling for an interface element and everything under it. Values multiply
/// (alpha) or combine (the flags must hold all the way up) down the hierarchy.
class CanvasGroup : public Component {
public:
    [[nodiscard]] float alpha() const { return m_alpha; }
    /// 0..1 (clamped).
    void SetAlpha(float a) { m_alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    /// Buttons and toggles below react to touches.
    [[nodiscard]] bool interactable() const { return m_interactable; }
    void SetInteractable(bool v) { m_interactable = v; }
    /// Elements below are hit by touches (and so hide what lies behind them).
    [[nodiscard]] bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    /// Start afresh here instead of combining with the groups above.
    bool ignoreParentGroups = false;

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

} // namespace bc
