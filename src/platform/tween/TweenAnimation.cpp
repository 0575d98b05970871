/*
 * Plays a configured tween on an object's transform or on a value behind callbacks, repeatably.
 * Awake records the rest state, and each Play kills the running tween, puts that state back and
 * builds a new tween from the current fields. The handle in m_tween is weak, so it reads as
 * inactive once the tween has ended.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace bc {

// World or local coordinates are recorded according to type, so type must not switch between the
// two after this. A getValue assigned later leaves the rest value at 0.
void TweenAnimation::Awake()
{
    const Transform& tr = transform();
    const bool world = type == TweenAnimationType::Move || type == TweenAnimationType::Rotate;
    m_restPosition = world ? tr.position() : tr.localPosition();
    m_restRotation = world ? tr.rotation() : tr.localRotation();
    m_restScale = tr.localScale();
    if (getValue) m_restValue = getValue();
}

void TweenAnimation::Start()
{
    // A Play() made before Start is left running rather than restarted.
    if (autoPlay && !IsPlaying()) Play();
}

void TweenAnimation::Rewind()
{
    Transform& tr = transform();
    switch (type) {
    case TweenAnimationType::LocalMove:
        tr.SetLocalPosition(m_restPosition);
        break;
    case TweenAnimationType::Move:
        tr.SetPosition(m_restPosition);
        break;
    case TweenAnimationType::LocalRotate:
        tr.SetLocalRotation(m_restRotation);
        break;
    case TweenAnimationType::Rotate:
        tr.SetRotation(m_restRotation);
        break;
    case TweenAnimationType::Scale:
        tr.SetLocalScale(m_restScale);
        break;
    case TweenAnimationType::Value:
        if (setValue) setValue(m_restValue);
        break;
    }
}

void TweenAnimation::Play()
{
    // Kill first, or the old tween would go on writing over the new one. Rewind comes before the
    // build because the tween reads its start, or its end when isFrom is set, from the live value.
    m_tween.Kill();
    Rewind();
    Transform* tr = &transform();
    auto configure = [&](auto tweener) {
        tweener.SetEase(ease)
            .SetDelay(delay)
            .SetLoops(loops, loopType)
            .SetUpdate(timeMode)
            .SetRelative(relative);
        // From() writes the start value at once, so the object jumps there even during the delay.
        // It follows SetRelative because it uses that flag to work out the start.
        if (isFrom) tweener.From();
        tweener.OnComplete([this] {
            // Looked up when the play ends, so onComplete may be assigned or replaced after
            // Play().
            if (onComplete) onComplete();
        });
        m_tween = tweener;
    };
    // Bound to this component: a tween whose setter reaches it must not outlive it.
    switch (type) {
    case TweenAnimationType::LocalMove:
        configure(Tweens::To<Vec3>(
            *this, [tr] { return tr->localPosition(); }, [tr](const Vec3& v) { tr->SetLocalPosition(v); },
            endValue, duration));
        break;
    case TweenAnimationType::Move:
        configure(Tweens::To<Vec3>(
            *this, [tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, endValue,
            duration));
        break;
    case TweenAnimationType::LocalRotate:
    case TweenAnimationType::Rotate: {
        const bool local = type == TweenAnimationType::LocalRotate;
        auto tweener = Tweens::To<float>(
            *this, [tr, local] { return local ? tr->localRotation() : tr->rotation(); },
            [tr, local](const float& v) { local ? tr->SetLocalRotation(v) : tr->SetRotation(v); }, endValue.z,
            duration);
        // From 350 to 10 degrees the end becomes 370, a turn of 20 instead of -340. Relative
        // rotations keep their full offset.
        if (auto t = tweener.Lock()) static_cast<ValueTween<float>&>(*t).SetShortestAngle(true);
        configure(tweener);
        break;
    }
    case TweenAnimationType::Scale:
        configure(Tweens::To<Vec3>(
            *this, [tr] { return tr->localScale(); }, [tr](const Vec3& v) { tr->SetLocalScale(v); }, endValue,
            duration));
        break;
    case TweenAnimationType::Value:
        if (!getValue || !setValue) {
            Log::Error("TweenAnimation on '" + gameObject().name +
                       "': a Value animation needs getValue and setValue");
            // By now the earlier play has already been killed.
            return;
        }
        configure(Tweens::To<float>(
            *this, [this] { return getValue(); }, [this](const float& v) { setValue(v); }, endValue.x,
            duration));
        break;
    }
}

void TweenAnimation::Stop(bool complete)
{
    // With complete, a finite tween jumps to the end of its last loop and onComplete runs; an
    // endless one with a positive duration just stops.
    m_tween.Kill(complete);
}

} // namespace bc
