#pragma once
#include "platform/tween/Tween.h"

#include <memory>
#include <utility>

namespace bc {

/// A weak handle to a tween, returned by the builders (Tweens::Move...). Safe to keep and to use
/// after the tween has ended: it then reads as inactive and every call does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : m_tween(std::move(tween)) {}

    /// The tween exists and has neither finished nor been killed.
    [[nodiscard]] bool IsActive() const
    {
        auto t = m_tween.lock();
        return t && t->IsActive();
    }
    /// Its delay is over.
    [[nodiscard]] bool IsStarted() const
    {
        auto t = m_tween.lock();
        return t && t->IsStarted();
    }
    explicit operator bool() const { return IsActive(); }

    /// See Tween::Kill: stops it where it is (with `complete`, at its end value with OnComplete).
    void Kill(bool complete = false)
    {
        if (auto t = m_tween.lock()) t->Kill(complete);
    }
    /// See Tween::Complete.
    void Complete()
    {
        if (auto t = m_tween.lock()) t->Complete();
    }
    /// Forgets the tween (does not kill it).
    void Reset() { m_tween.reset(); }

    /// The tween itself while it exists (for the engine's own use: sequences, tests).
    [[nodiscard]] std::shared_ptr<Tween> Lock() const { return m_tween.lock(); }

protected:
    std::weak_ptr<Tween> m_tween;
};

/// The chainable set-up shared by every tween handle; each call returns the handle itself.
/// Set a tween up in the frame it is made, before it starts.
template <class Self> class TweenChain : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease)
    {
        return Do([&](Tween& t) { t.SetEase(ease); });
    }
    /// Shapes the progress with a curve over its key span (see AnimationCurve::EvaluateNormalized).
    Self& SetEase(AnimationCurve curve)
    {
        return Do([&](Tween& t) { t.SetEase(std::move(curve)); });
    }
    /// Seconds before the tween starts.
    Self& SetDelay(float seconds)
    {
        return Do([&](Tween& t) { t.SetDelay(seconds); });
    }
    /// Number of passes (-1: endless) and how each new pass starts.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Do([&](Tween& t) { t.SetLoops(loops, type); });
    }
    /// Game time (default) or real time.
    Self& SetUpdate(TweenTime time)
    {
        return Do([&](Tween& t) { t.SetUpdate(time); });
    }
    Self& SetId(std::string id)
    {
        return Do([&](Tween& t) { t.SetId(std::move(id)); });
    }
    Self& OnStart(Tween::Callback fn)
    {
        return Do([&](Tween& t) { t.OnStart(std::move(fn)); });
    }
    Self& OnUpdate(Tween::Callback fn)
    {
        return Do([&](Tween& t) { t.OnUpdate(std::move(fn)); });
    }
    Self& OnStepComplete(Tween::Callback fn)
    {
        return Do([&](Tween& t) { t.OnStepComplete(std::move(fn)); });
    }
    Self& OnComplete(Tween::Callback fn)
    {
        return Do([&](Tween& t) { t.OnComplete(std::move(fn)); });
    }
    Self& OnKill(Tween::Callback fn)
    {
        return Do([&](Tween& t) { t.OnKill(std::move(fn)); });
    }

protected:
    template <class F> Self& Do(F&& f)
    {
        if (auto t = m_tween.lock()) f(*t);
        return static_cast<Self&>(*this);
    }
};

/// The handle of a tween of one value of type T, with its from-value options.
template <class T> class Tweener final : public TweenChain<Tweener<T>> {
public:
    Tweener() = default;
    explicit Tweener(const std::shared_ptr<ValueTween<T>>& tween) : TweenChain<Tweener<T>>(tween) {}

    /// Plays from the given end value back to the current one; the target jumps there at once.
    Tweener& From()
    {
        return this->Do([](Tween& t) { static_cast<ValueTween<T>&>(t).From(); });
    }
    /// Plays from `value`; the target jumps there at once (even during the delay).
    Tweener& From(T value)
    {
        return this->Do([&](Tween& t) { static_cast<ValueTween<T>&>(t).From(value); });
    }
    /// The end value is an offset from the start value ("move down by 12").
    Tweener& SetRelative(bool relative = true)
    {
        return this->Do([&](Tween& t) { static_cast<ValueTween<T>&>(t).SetRelative(relative); });
    }
};

} // namespace bc
