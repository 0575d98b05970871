#pragma once

namespace bc {

/// Shapes of progress over time. The tween default is OutQuad; sequences default to Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace easing {

/// The eased value of normalized time `t` (0 at the start, 1 at the end; clamped to 0..1).
/// Every easing gives 0 at 0 and 1 at 1; the Back easings overshoot in between.
[[nodiscard]] float Evaluate(Ease ease, float t);

} // namespace easing

} // namespace bc
