#pragma once
#include "platform/core/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace bc {

/// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };
/// Which clock drives a tween: game time (follows the time scale) or real time.
enum class TweenTime { Game, Real };

class TweenManager;
class SequenceTween;

/// One running animation. Owned by the TweenManager (or by the sequence it was put into); game
/// code holds it through a TweenHandle. Timeline: `delay` seconds of waiting, then `loops` passes
/// of `duration` seconds each (loops = -1: endless). The start values are taken when the delay
/// is over, unless a from-value was given.
class Tween {
public:
    using Callback = std::function<void()>;

    explicit Tween(TweenTarget target) : m_target(std::move(target)) {}
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- set-up (only meaningful before the tween starts) ----------------------------------
    void SetEase(Ease ease);
    void SetEase(AnimationCurve curve);
    /// Seconds to wait before starting (negative: none).
    void SetDelay(float seconds) { m_delay = seconds > 0 ? seconds : 0; }
    /// Number of passes; -1 (any negative) loops forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    void SetUpdate(TweenTime time) { m_timeMode = time; }
    void SetId(std::string id) { m_id = std::move(id); }
    void OnStart(Callback fn) { m_onStart = std::move(fn); }
    /// After every change of the animated value.
    void OnUpdate(Callback fn) { m_onUpdate = std::move(fn); }
    /// At the end of every loop.
    void OnStepComplete(Callback fn) { m_onStepComplete = std::move(fn); }
    /// Once, when the last loop ends (or on Complete()); never for endless tweens.
    void OnComplete(Callback fn) { m_onComplete = std::move(fn); }
    /// Once, when the tween is removed: after it completed or when it was killed. Not called when
    /// it is dropped because its target was destroyed.
    void OnKill(Callback fn) { m_onKill = std::move(fn); }

    // --- control ---------------------------------------------------------------------------
    /// Stops the tween where it is (or, with `complete`, jumps to its end value first and calls
    /// OnComplete; an endless one is only stopped), then calls OnKill. A tween inside a sequence
    /// is only skipped by it from then on.
    void Kill(bool complete = false);
    /// Jumps to the end value and calls OnComplete, then the tween is removed. Does nothing on an
    /// endless tween or on one inside a sequence (complete the sequence instead).
    void Complete();

    // --- state -----------------------------------------------------------------------------
    /// Neither finished nor killed.
    [[nodiscard]] bool IsActive() const { return !m_dead; }
    /// Its delay is over and it has applied values.
    [[nodiscard]] bool IsStarted() const { return m_started; }
    /// It reached its end (by time or Complete()).
    [[nodiscard]] bool IsComplete() const { return m_complete; }
    [[nodiscard]] bool IsNested() const { return m_nested; }
    [[nodiscard]] const TweenTarget& target() const { return m_target; }
    [[nodiscard]] const std::string& id() const { return m_id; }
    [[nodiscard]] float duration() const { return m_duration; }
    [[nodiscard]] float delay() const { return m_delay; }
    [[nodiscard]] int loops() const { return m_loops; }
    [[nodiscard]] TweenTime timeMode() const { return m_timeMode; }
    /// Seconds from the start of the delay to the end of the last loop; infinite when endless.
    [[nodiscard]] double TotalSpan() const;
    /// Completed loops so far.
    [[nodiscard]] int64_t CompletedLoops() const { return m_completedLoops; }

protected:
    /// Takes the start values (when the delay is over).
    virtual void Startup() {}
    /// Shows the state at normalized time `t` of loop number `loop` (0-based).
    virtual void ApplyAt(int64_t loop, float t) = 0;
    /// Called between two loops, once loop `loop - 1` has ended and before loop `loop` plays.
    virtual void BeginLoop(int64_t loop) { (void)loop; }
    /// The eased value of `t` with this tween's easing.
    [[nodiscard]] float Eased(float t) const;
    /// Normalized time within a pass after the loop direction is applied (yoyo plays odd loops backwards).
    [[nodiscard]] float Directed(int64_t loop, float t) const
    {
        return m_loopType == LoopType::Yoyo && (loop & 1) ? 1.0f - t : t;
    }
    [[nodiscard]] LoopType loopType() const { return m_loopType; }
    /// True when the target of this tween was destroyed: nothing may be written any more.
    [[nodiscard]] bool TargetDead() const { return m_target.IsDead(); }

    float m_duration = 0;
    Ease m_ease = Ease::OutQuad;

private:
    friend class TweenManager;
    friend class SequenceTween;
    /// Moves to `position` seconds from the start of the delay, applies it and runs the callbacks
    /// passed on the way. Returns true when the tween has ended (finished or killed meanwhile).
    bool GotoPosition(double position);
    /// One tick of `dt` seconds; true when it has ended.
    bool Advance(double dt) { return GotoPosition(m_position + dt); }
    /// Removal after completion or kill: fires OnKill once.
    void MarkDead();
    /// Runs a callback; false when the tween was killed inside it.
    bool Fire(const Callback& fn);

    TweenTarget m_target;
    std::string m_id;
    AnimationCurve m_curve;
    bool m_useCurve = false;
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    TweenTime m_timeMode = TweenTime::Game;
    Callback m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;

    double m_position = 0; // seconds since creation (delay included)
    int64_t m_completedLoops = 0;
    bool m_started = false;
    bool m_complete = false;
    bool m_dead = false;   // finished or killed: the manager drops it
    bool m_nested = false; // owned by a sequence
    bool m_ticked = false; // has been advanced at least once
};

namespace tween_detail {
template <class T> T Add(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, Color>)
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    else
        return a + b;
}
/// `to` moved by whole turns so that the rotation from `from` takes the short way (≤ 180°).
float ShortestAngle(float from, float to);
} // namespace tween_detail

/// A tween of one value of type T (float, Vec2, Vec3, Color) read and written through a getter
/// and a setter. The getter and setter may only reach what the target keeps alive: they are never
/// called once the target is destroyed.
template <class T> class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(TweenTarget target, Getter getter, Setter setter, T to, float duration)
        : Tween(std::move(target)), m_get(std::move(getter)), m_set(std::move(setter)), m_to(to)
    {
        m_duration = duration > 0 ? duration : 0;
    }

    /// Plays from `to` back to the current value, which is written at once.
    void From()
    {
        if (TargetDead()) return;
        m_end = m_get();
        m_start = m_relative ? tween_detail::Add(m_end, m_to) : m_to;
        m_hasStart = m_hasEnd = true;
        m_fromCurrent = true;
        m_set(m_start);
    }
    /// Plays from `value` (written at once) to the end value.
    void From(T value)
    {
        m_start = value;
        m_hasStart = true;
        m_fromCurrent = false;
        m_hasEnd = false;
        if (!TargetDead()) m_set(m_start);
    }
    /// The end value is an offset added to the start value.
    void SetRelative(bool relative = true)
    {
        m_relative = relative;
        if (m_fromCurrent) {
            m_start = relative ? tween_detail::Add(m_end, m_to) : m_to;
            if (!TargetDead()) m_set(m_start);
        }
    }
    /// For angles (degrees): the rotation takes the short way round (the default of rotations).
    void SetShortestAngle(bool shortest) { m_shortestAngle = shortest; }

    [[nodiscard]] const T& startValue() const { return m_start; }
    [[nodiscard]] const T& endValue() const { return m_end; }

protected:
    void Startup() override
    {
        if (!m_hasStart) m_start = m_get();
        const bool endGiven = m_hasEnd;
        if (!m_hasEnd) m_end = m_relative ? tween_detail::Add(m_start, m_to) : m_to;
        m_hasStart = m_hasEnd = true;
        if constexpr (std::is_same_v<T, float>) {
            // Whole turns are moved on the side the caller did not give exactly.
            if (m_shortestAngle && !m_relative) {
                if (endGiven)
                    m_start = tween_detail::ShortestAngle(m_end, m_start);
                else
                    m_end = tween_detail::ShortestAngle(m_start, m_end);
            }
        }
    }
    void ApplyAt(int64_t loop, float t) override
    {
        const float e = Eased(Directed(loop, t));
        // The ends are written exactly: a + (b - a) * 1 is not always b in floats.
        m_set(e == 1.0f ? m_end : (e == 0.0f ? m_start : math::Lerp(m_start, m_end, e)));
    }

private:
    Getter m_get;
    Setter m_set;
    T m_to;
    T m_start{}, m_end{};
    bool m_hasStart = false, m_hasEnd = false;
    bool m_fromCurrent = false;
    bool m_relative = false;
    bool m_shortestAngle = false;
};

} // namespace bc
