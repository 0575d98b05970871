#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace bc {

/// One key of an AnimationCurve. Tangents are slopes (value per unit of time); an infinite
/// tangent holds the left key's value up to the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A curve of values over time made of keys joined by cubic Hermite segments. Outside its keys it
/// is clamped to the first or last value. Also serves as an easing (EvaluateNormalized).
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line through two points.
    [[nodiscard]] static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    /// A curve through two points with flat ends (slow in, slow out).
    [[nodiscard]] static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    /// Adds a key, keeping the keys sorted by time; returns its index.
    std::size_t AddKey(Keyframe key);
    /// Adds a key with flat tangents.
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    /// The value at `time`; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    /// The value at `t` in 0..1 mapped onto the span of the keys (first key time to last key time),
    /// which is how a curve shapes a tween. A curve without keys gives `t` (linear).
    [[nodiscard]] float EvaluateNormalized(float t) const;

    [[nodiscard]] const std::vector<Keyframe>& keys() const { return m_keys; }
    [[nodiscard]] std::size_t length() const { return m_keys.size(); }
    [[nodiscard]] bool empty() const { return m_keys.empty(); }

private:
    void Sort();
    std::vector<Keyframe> m_keys;
};

} // namespace bc
