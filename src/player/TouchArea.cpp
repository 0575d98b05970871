#include "player/TouchArea.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"

namespace bc {

namespace {
constexpr float kRayLength = 1000;

bool IsSelfOrBelow(const GameObject* object, const GameObject& root)
{
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}
} // namespace

void TouchArea::Update()
{
    const Input* in = engine().GetModule<Input>();
    if (!in || !in->GetPointerDown()) return;
    const auto hit = in->ScreenRaycast(in->pointerPosition(), kRayLength, LayerMask::Of(gameObject().layer));
    if (hit && hit->collider && IsSelfOrBelow(&hit->collider->gameObject(), gameObject())) OnTouched.Invoke();
}

} // namespace bc
