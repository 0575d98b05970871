#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Math.h"

namespace bc {

class CanvasGroup;
class UIText;

/// The top-rank gauge drawn during play: a needle swinging and a number climbing from 30 to 99.
class InTheTopView : public SingletonMB<InTheTopView> {
public:
    Ref<GameObject> m_JaugeObject;
    /// Needle angle at the low and the high end, degrees.
    Vec2 m_RotationMinMax{70, -70};
    Ref<GameObject> m_FlecheTransform;
    Ref<UIText> m_Text;

    /// Opaque and interactive. Touches go through it to the level: the bucket is dragged anywhere.
    void Show();
    /// Transparent, not interactive.
    void Hide();
    /// The gauge for an eased coefficient (1 = full).
    void UpdateJauge(float _Coef);
    /// The number the gauge shows for a coefficient.
    [[nodiscard]] static int NumberFor(float _Coef);

protected:
    void Awake() override;

private:
    Ref<CanvasGroup> m_Group;
};

} // namespace bc
