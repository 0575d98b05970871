/*
 * Turns elapsed real time into a looping hand gesture. At computes a whole Pose from a time
 * without touching any object, and Apply writes it to the transform, canvas group, hand and
 * ripple, so a frame never depends on the one before. OnEnable restarts the pass by resetting
 * m_start.
 */
#include "views/TutoHand.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {
constexpr double kAppearEnd = 0.3;
constexpr double kSqueezeSeconds = 0.1;
constexpr double kRippleSeconds = 0.45;
constexpr float kPressedScale = 0.88f;

// Progress of t from one bound to the other, held within 0 to 1. The bounds must differ, since
// their distance is the divisor.
float Fraction(double t, double from, double to)
{
    return static_cast<float>(std::clamp((t - from) / (to - from), 0.0, 1.0));
}
} // namespace

TutoHand::Pose TutoHand::At(double t) const
{
    t = std::fmod(t, kPeriod);
    // fmod keeps the sign of its input, so -0.5 is moved up to 2.3.
    if (t < 0) t += kPeriod;
    Pose p;
    p.y = m_Hover;
    if (t < kAppearEnd) {
        p.alpha = easing::Evaluate(Ease::OutQuad, Fraction(t, 0, kAppearEnd));
        return p;
    }
    if (t < kPressAt) {
        p.y = m_Hover * (1 - easing::Evaluate(Ease::OutQuad, Fraction(t, kAppearEnd, kPressAt)));
        return p;
    }
    if (t < kDragEnd) {
        p.pressed = true;
        p.y = 0;
        p.handScale = 1 - (1 - kPressedScale) * Fraction(t, kPressAt, kPressAt + kSqueezeSeconds);
        const float ring = Fraction(t, kPressAt, kPressAt + kRippleSeconds);
        // The ring ends at 0.9 s; after that the Pose defaults of zero hide it.
        if (ring < 1) {
            p.rippleScale = 0.4f + 1.1f * easing::Evaluate(Ease::OutQuad, ring);
            p.rippleAlpha = 0.8f * (1 - ring);
        }
        // Right, back through the middle to the left, and back: the bucket follows the finger.
        const double dragFrom = kPressAt + kSqueezeSeconds;
        // One full sine from 0.55 to 2.25 s: with a reach of 200, x is 200 at 0.975 s, 0 at 1.4 s
        // and -200 at 1.825 s.
        const float s = Fraction(t, dragFrom, kDragEnd);
        p.x = m_DragDistance * std::sin(2 * kPi * s);
        return p;
    }
    if (t < kLiftEnd) {
        const float s = easing::Evaluate(Ease::OutQuad, Fraction(t, kDragEnd, kLiftEnd));
        p.handScale = kPressedScale + (1 - kPressedScale) * s;
        p.y = m_Hover * 0.6f * s;
        return p;
    }
    p.y = m_Hover * 0.6f;
    p.alpha = 1 - Fraction(t, kLiftEnd, kPeriod);
    return p;
}

void TutoHand::OnEnable()
{
    m_start = engine().time().realtimeSinceStartup();
    Apply(At(0));
}

void TutoHand::Update()
{
    Apply(At(engine().time().realtimeSinceStartup() - m_start));
}

void TutoHand::Apply(const Pose& pose)
{
    transform().SetLocalPosition({pose.x, pose.y, 0});
    if (CanvasGroup* group = gameObject().GetComponent<CanvasGroup>()) group->SetAlpha(pose.alpha);
    if (GameObject* hand = m_Hand.Get()) hand->transform().SetLocalScale({pose.handScale, pose.handScale, 1});
    if (UIImage* ripple = m_Ripple.Get()) {
        ripple->gameObject().transform().SetLocalScale({pose.rippleScale, pose.rippleScale, 1});
        ripple->SetAlpha(pose.rippleAlpha);
    }
}

} // namespace bc
