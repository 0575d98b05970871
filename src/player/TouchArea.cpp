/*
 * Finds whether this frame's press landed on a given object and raises an event if so; the static
 * test also works for objects without a TouchArea.
 */
#include "player/TouchArea.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"

namespace bc {

namespace {
constexpr float kRayLength = 1000;

// Climbs the parent chain, the object itself included; a null object gives false.
bool IsSelfOrBelow(const GameObject* object, const GameObject& root)
{
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}
} // namespace

bool TouchArea::PressBeganOn(const GameObject& object)
{
    const Input* in = object.engine().GetModule<Input>();
    if (!in || !in->GetPointerDown()) return false;
    const auto hit = in->ScreenRaycast(in->pointerPosition(), kRayLength, LayerMask::Of(object.layer));
    return hit && hit->collider && IsSelfOrBelow(&hit->collider->gameObject(), object);
}

void TouchArea::Update()
{
    if (PressBeganOn(gameObject())) OnTouched.Invoke();
}

} // namespace bc
