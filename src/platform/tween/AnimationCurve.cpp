/*
 * Evaluates a keyed curve by finding the two keys around a time and blending them with a cubic
 * Hermite polynomial. The search is binary, so the constructors sort the keys and AddKey inserts
 * in place to keep them ordered by time. EvaluateNormalized rescales 0..1 to the key span and
 * hands over to Evaluate.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace bc {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys)
{
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys))
{
    Sort();
}

void AnimationCurve::Sort()
{
    // Stable, so keys sharing a time keep the order given and the last of them starts the next
    // segment.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1)
{
    // Equal times would divide by zero, so the slope falls back to 0.
    const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return AnimationCurve{{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1)
{
    return AnimationCurve{{time0, value0, 0, 0}, {time1, value1, 0, 0}};
}

std::size_t AnimationCurve::AddKey(Keyframe key)
{
    // Lands after keys of equal time, as the stable sort would place it.
    auto it = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = m_keys.insert(it, key);
    return static_cast<std::size_t>(it - m_keys.begin());
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    // First key strictly after `time`; the segment is [hi - 1, hi].
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // Must come before the blend: at s = 0 an infinite tangent times a zero weight would give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float AnimationCurve::EvaluateNormalized(float t) const
{
    if (m_keys.empty()) return t;
    const float t0 = m_keys.front().time, t1 = m_keys.back().time;
    // With keys at 2 and 6, t = 0.25 reads time 3; t outside 0..1 gets an end value.
    return Evaluate(t0 + (t1 - t0) * t);
}

} // namespace bc
