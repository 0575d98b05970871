#pragma once
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace bc {

/// A float moving from one value to another over a span of game time, evaluated on demand.
/// The buckets animate per catch with these instead of tweens: a catch may come every frame, and
/// a ramp costs no allocation to restart.
struct ValueRamp {
    float from = 0;
    float to = 0;
    double start = 0;
    float duration = 0;
    Ease ease = Ease::Linear;
    bool active = false;

    void Start(float fromValue, float toValue, double now, float seconds, Ease shape = Ease::Linear)
    {
        from = fromValue;
        to = toValue;
        start = now;
        duration = seconds;
        ease = shape;
        active = true;
    }
    /// The value at `now` (the end value once the span is over).
    [[nodiscard]] float At(double now) const
    {
        if (!active || duration <= 0) return to;
        const float t = static_cast<float>((now - start) / duration);
        return math::Lerp(from, to, easing::Evaluate(ease, math::Clamp01(t)));
    }
    [[nodiscard]] bool Finished(double now) const { return !active || now - start >= duration; }
};

} // namespace bc
