#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTarget.h"

#include <functional>
#include <memory>

namespace bc {

/// How a rotation tween reaches its angle: the short way round (at most 180°), or through every
/// degree between the two values (-30 → 700 turns almost twice).
enum class RotateMode { Shortest, Exact };

/// The tween builders. Each makes a tween bound to its target, run by the engine's TweenManager
/// from the next tick, with the default set-up: out-quad easing, no delay, one loop, game time.
/// Chain the set-up on the returned handle: Tweens::Move(go, to, 1).SetEase(Ease::Linear).SetDelay(0.5f).
/// The start value is read when the delay is over, unless From() gives one. Durations in seconds.
namespace Tweens {

/// World position.
Tweener<Vec3> Move(GameObject& object, Vec3 to, float duration);
Tweener<float> MoveX(GameObject& object, float to, float duration);
Tweener<float> MoveY(GameObject& object, float to, float duration);
/// Position in the parent's space.
Tweener<Vec3> LocalMove(GameObject& object, Vec3 to, float duration);
Tweener<float> LocalMoveX(GameObject& object, float to, float duration);
Tweener<float> LocalMoveY(GameObject& object, float to, float duration);
/// World rotation, degrees counter-clockwise.
Tweener<float> Rotate(GameObject& object, float degrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
/// Rotation in the parent's space, degrees counter-clockwise.
Tweener<float> LocalRotate(GameObject& object, float degrees, float duration,
                           RotateMode mode = RotateMode::Shortest);
/// Local scale.
Tweener<Vec3> Scale(GameObject& object, Vec3 to, float duration);
/// Local scale, the same on every axis.
Tweener<Vec3> Scale(GameObject& object, float to, float duration);
Tweener<float> ScaleX(GameObject& object, float to, float duration);
Tweener<float> ScaleY(GameObject& object, float to, float duration);

/// Any value read by `getter` and written by `setter` (fill amounts, charges, camera sizes...).
/// They are only called while `target` lives, so they may reach what it owns.
template <class T>
Tweener<T> To(const TweenTarget& target, std::function<T()> getter, std::function<void(const T&)> setter,
              T to, float duration)
{
    TweenManager* manager = TweenManager::For(target);
    if (!manager) return {};
    auto tween = std::make_shared<ValueTween<T>>(target, std::move(getter), std::move(setter), to, duration);
    manager->Add(tween);
    return Tweener<T>(tween);
}

Tweener<float> Float(const TweenTarget& target, std::function<float()> getter,
                     std::function<void(const float&)> setter, float to, float duration);
/// A colour, every channel.
Tweener<Color> ColorTo(const TweenTarget& target, std::function<Color()> getter,
                       std::function<void(const Color&)> setter, Color to, float duration);
/// Only the alpha of a colour; the other channels are read afresh at every step.
Tweener<float> Fade(const TweenTarget& target, std::function<Color()> getter,
                    std::function<void(const Color&)> setter, float alpha, float duration);

/// A new empty sequence bound to `target` (unbound: it lives until it ends or is killed).
Sequence NewSequence(const TweenTarget& target = {});

/// Kills every tween of `target` (see TweenManager::Kill); returns how many.
int Kill(const TweenTarget& target, bool complete = false);
/// Completes every finite tween of `target`; returns how many.
int Complete(const TweenTarget& target);
/// True when some live tween is bound to `target`.
[[nodiscard]] bool IsTweening(const TweenTarget& target);

} // namespace Tweens

} // namespace bc
