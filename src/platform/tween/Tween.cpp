#include "platform/tween/Tween.h"

#include <cmath>
#include <limits>

namespace bc {

namespace {
// Float frame times add up to a hair under the duration (50 × 0.02f < 1): within this the
// tween counts as at its end, so it does not need one frame more.
constexpr double kEndEpsilon = 1e-5;
// A long frame over a very short endless loop plays out at most this many loop ends.
constexpr int64_t kMaxLoopsPerStep = 64;
} // namespace

Tween::~Tween() = default;

void Tween::SetEase(Ease ease)
{
    m_ease = ease;
    m_useCurve = false;
}

void Tween::SetEase(AnimationCurve curve)
{
    m_curve = std::move(curve);
    m_useCurve = true;
}

void Tween::SetLoops(int loops, LoopType type)
{
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loopType = type;
}

float Tween::Eased(float t) const
{
    return m_useCurve ? m_curve.EvaluateNormalized(t) : easing::Evaluate(m_ease, t);
}

double Tween::TotalSpan() const
{
    if (m_duration <= 0) return m_delay;
    if (m_loops < 0) return std::numeric_limits<double>::infinity();
    return m_delay + static_cast<double>(m_duration) * m_loops;
}

bool Tween::Fire(const Callback& fn)
{
    if (fn) fn();
    return !m_dead;
}

bool Tween::GotoPosition(double position)
{
    m_ticked = true;
    if (m_dead) return true;
    m_position = position;
    if (position < m_delay) {
        if (m_started) {
            // Rewound before its start by a sequence: show the start.
            m_complete = false;
            m_completedLoops = 0;
            ApplyAt(0, 0.0f);
        }
        return false;
    }
    if (!m_started) {
        m_started = true;
        Startup();
        if (!Fire(m_onStart)) return true;
    }

    const double local = position - m_delay;
    const int64_t passes = m_duration <= 0 ? 1 : m_loops; // -1: endless
    bool end = false;
    int64_t loop = 0;
    float t = 1.0f;
    if (m_duration <= 0 || (passes > 0 && local >= static_cast<double>(m_duration) * passes - kEndEpsilon)) {
        end = true;
    } else {
        const double q = local / m_duration;
        loop = static_cast<int64_t>(std::floor(q));
        t = static_cast<float>(q - static_cast<double>(loop));
    }

    const int64_t finished = end ? passes : loop;
    if (finished < m_completedLoops) {
        // Played backwards by a yoyo sequence.
        m_completedLoops = finished;
        m_complete = false;
    }
    if (finished - m_completedLoops > kMaxLoopsPerStep) m_completedLoops = finished - kMaxLoopsPerStep;
    while (m_completedLoops < finished) {
        const int64_t k = m_completedLoops++;
        ApplyAt(k, 1.0f);
        const bool last = end && m_completedLoops == finished;
        if (last && !Fire(m_onUpdate)) return true;
        if (!Fire(m_onStepComplete)) return true;
        if (!last) BeginLoop(m_completedLoops);
    }
    if (end) {
        if (!m_complete) {
            m_complete = true;
            if (!Fire(m_onComplete)) return true;
        }
        return true;
    }
    m_complete = false;
    ApplyAt(loop, t);
    return !Fire(m_onUpdate);
}

void Tween::MarkDead()
{
    if (m_dead) return;
    m_dead = true;
    if (m_onKill) m_onKill();
}

void Tween::Complete()
{
    if (m_dead || m_nested || (m_loops < 0 && m_duration > 0)) return;
    if (TargetDead()) return; // nothing may be written; the manager drops it silently
    GotoPosition(TotalSpan());
    MarkDead();
}

void Tween::Kill(bool complete)
{
    if (m_dead) return;
    if (TargetDead()) {
        m_dead = true; // its callbacks may reach the dead target: none runs
        return;
    }
    if (complete) {
        Complete();
        if (m_dead) return;
    }
    if (m_nested) {
        m_dead = true; // the sequence skips it from now on
        return;
    }
    MarkDead();
}

namespace tween_detail {
float ShortestAngle(float from, float to)
{
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d;
}
} // namespace tween_detail

} // namespace bc
