#pragma once
#include "core/SingletonMB.h"
#include "gameplay/ColorGradient.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class CanvasGroup;
class GameObject;
class UIImage;

/// The gauge of the fever ending: hidden until the fever logic shows it, then filled as the
/// step's catch grows, and played out when the fever starts. It never takes touches itself.
class FeverEndingView : public SingletonMB<FeverEndingView> {
public:
    /// The gauge's node: what grows, pulses and shrinks.
    Ref<GameObject> m_JaugeTransform;
    /// The filling picture.
    Ref<UIImage> m_SpriteJauge;
    /// Fill amount of a full gauge.
    float m_FillMax = 1.0f;
    /// The fill's colour along 0..1.
    ColorGradient m_JaugeColor;

    /// Opaque, interactive and touch-blocking; the gauge grows in from 0.2 times its size.
    void Show();
    /// Fill = m_FillMax × x, colour = m_JaugeColor at x.
    void UpdateJauge(float x);
    /// The gauge shrinks from 1.3 times to its size, then a second later to nothing.
    void FeverOn();
    /// Transparent, not interactive, not touch-blocking.
    void Hide();

protected:
    void Awake() override;

private:
    void SetGroup(float alpha, bool active);
    Ref<CanvasGroup> m_group;
    Vec3 m_restScale{1, 1, 1};
};

} // namespace bc
