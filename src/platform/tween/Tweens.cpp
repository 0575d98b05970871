/*
 * Builds tweens out of a getter, a setter and an end value, and passes bulk requests on to the
 * manager. The property builders all come down to To<T>, which finds the manager, creates the
 * ValueTween, registers it and returns a handle. The Transform builders capture a raw Transform
 * pointer; binding the tween to the object is what stops the callbacks from using that pointer
 * once the object is gone. Starting a tween without a manager is reported as an error, while
 * killing, completing or querying without one quietly finds nothing.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"

namespace bc::Tweens {

namespace {
// Shared body of Rotate and LocalRotate: `local` picks the pair of accessors once, so the start
// value and the written values are in the same space.
Tweener<float> Angle(GameObject& object, float degrees, float duration, RotateMode mode, bool local)
{
    Transform* tr = &object.transform();
    // The two lambdas have different types, so each is wrapped in std::function to give the
    // conditional one common type.
    auto get = local ? std::function<float()>([tr] { return tr->localRotation(); })
                     : std::function<float()>([tr] { return tr->rotation(); });
    auto set = local ? std::function<void(const float&)>([tr](const float& v) { tr->SetLocalRotation(v); })
                     : std::function<void(const float&)>([tr](const float& v) { tr->SetRotation(v); });
    Tweener<float> h = To<float>(object, std::move(get), std::move(set), degrees, duration);
    // Lock gives null when no tween was made, and the empty handle is then returned as it is. The
    // cast holds because To<float> creates a ValueTween<float>. Between the values 350 and 10,
    // Shortest turns through 20 degrees and Exact through 340.
    if (auto t = h.Lock()) static_cast<ValueTween<float>&>(*t).SetShortestAngle(mode == RotateMode::Shortest);
    return h;
}
} // namespace

Tweener<Vec3> Move(GameObject& object, Vec3 to, float duration)
{
    Transform* tr = &object.transform();
    return To<Vec3>(
        object, [tr] { return tr->position(); }, [tr](const Vec3& v) { tr->SetPosition(v); }, to, duration);
}

Tweener<float> MoveX(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->position().x; },
        [tr](const float& v) {
            // Reads the position again at each step and replaces one axis, so a MoveY or other
            // code can change the rest meanwhile. With the object at (2, 5, 0), a value of 3
            // writes (3, 5, 0). Move writes the whole vector instead and would overwrite such
            // changes.
            Vec3 p = tr->position();
            p.x = v;
            tr->SetPosition(p);
        },
        to, duration);
}

Tweener<float> MoveY(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->position().y; },
        [tr](const float& v) {
            Vec3 p = tr->position();
            p.y = v;
            tr->SetPosition(p);
        },
        to, duration);
}

Tweener<Vec3> LocalMove(GameObject& object, Vec3 to, float duration)
{
    Transform* tr = &object.transform();
    return To<Vec3>(
        object, [tr] { return tr->localPosition(); }, [tr](const Vec3& v) { tr->SetLocalPosition(v); }, to,
        duration);
}

Tweener<float> LocalMoveX(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->localPosition().x; },
        [tr](const float& v) {
            // The local position is both read and written here; mixing in the world position would
            // shift the object whenever its parent is not at the origin.
            Vec3 p = tr->localPosition();
            p.x = v;
            tr->SetLocalPosition(p);
        },
        to, duration);
}

Tweener<float> LocalMoveY(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->localPosition().y; },
        [tr](const float& v) {
            Vec3 p = tr->localPosition();
            p.y = v;
            tr->SetLocalPosition(p);
        },
        to, duration);
}

Tweener<float> Rotate(GameObject& object, float degrees, float duration, RotateMode mode)
{
    return Angle(object, degrees, duration, mode, false);
}

Tweener<float> LocalRotate(GameObject& object, float degrees, float duration, RotateMode mode)
{
    return Angle(object, degrees, duration, mode, true);
}

Tweener<Vec3> Scale(GameObject& object, Vec3 to, float duration)
{
    Transform* tr = &object.transform();
    return To<Vec3>(
        object, [tr] { return tr->localScale(); }, [tr](const Vec3& v) { tr->SetLocalScale(v); }, to,
        duration);
}

Tweener<Vec3> Scale(GameObject& object, float to, float duration)
{
    // Sets z as well: an object scaled (1, 3, 1) with a target of 2 ends at (2, 2, 2).
    return Scale(object, Vec3{to, to, to}, duration);
}

Tweener<float> ScaleX(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->localScale().x; },
        [tr](const float& v) {
            // Only x is replaced, so ScaleX and ScaleY can run together on one object.
            Vec3 s = tr->localScale();
            s.x = v;
            tr->SetLocalScale(s);
        },
        to, duration);
}

Tweener<float> ScaleY(GameObject& object, float to, float duration)
{
    Transform* tr = &object.transform();
    return To<float>(
        object, [tr] { return tr->localScale().y; },
        [tr](const float& v) {
            Vec3 s = tr->localScale();
            s.y = v;
            tr->SetLocalScale(s);
        },
        to, duration);
}

Tweener<float> Float(const TweenTarget& target, std::function<float()> getter,
                     std::function<void(const float&)> setter, float to, float duration)
{
    // Whatever the two functions capture must last as long as `target`, or be owned by the
    // captures, since the tween's life is tied to `target` alone.
    return To<float>(target, std::move(getter), std::move(setter), to, duration);
}

Tweener<Color> ColorTo(const TweenTarget& target, std::function<Color()> getter,
                       std::function<void(const Color&)> setter, Color to, float duration)
{
    return To<Color>(target, std::move(getter), std::move(setter), to, duration);
}

Tweener<float> Fade(const TweenTarget& target, std::function<Color()> getter,
                    std::function<void(const Color&)> setter, float alpha, float duration)
{
    // Two lambdas need the getter: one for the alpha, the other for the current colour at each
    // step. Sharing the function object keeps a single copy of any state it captured. If the
    // colour has become (1, 0.5, 0) by the time alpha reaches 0.25, the setter receives (1, 0.5,
    // 0, 0.25).
    auto get = std::make_shared<std::function<Color()>>(std::move(getter));
    return To<float>(
        target, [get] { return (*get)().a; },
        [get, set = std::move(setter)](const float& a) { set((*get)().WithAlpha(a)); }, alpha, duration);
}

Sequence NewSequence(const TweenTarget& target)
{
    TweenManager* manager = TweenManager::For(target);
    // The caller gets an empty Sequence here, after For has logged the error.
    if (!manager) return {};
    return Sequence::Create(*manager, target);
}

int Kill(const TweenTarget& target, bool complete)
{
    // Uses Lookup rather than For: without a manager there is nothing to kill, so the answer is 0
    // and not an error.
    TweenManager* manager = TweenManager::Lookup(target);
    return manager ? manager->Kill(target, complete) : 0;
}

int Complete(const TweenTarget& target)
{
    TweenManager* manager = TweenManager::Lookup(target);
    return manager ? manager->Complete(target) : 0;
}

bool IsTweening(const TweenTarget& target)
{
    TweenManager* manager = TweenManager::Lookup(target);
    return manager && manager->IsTweening(target);
}

} // namespace bc::Tweens
