/*
 * Turns a wall piece into falling debris: physics goes off first, then move, turn and shrink
 * tweens run together and a timer of the same length destroys the object.
 */
#include "gameplay/BreakableWallPart.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"

#include <vector>

namespace bc {

namespace {
constexpr float kBurstSeconds = 1.0f;
} // namespace

void BreakableWallPart::Explose(float m_Coef)
{
    GameObject& o = gameObject();
    std::vector<Collider2D*> colliders;
    o.GetComponentsInChildren(colliders, true);
    for (Collider2D* c : colliders)
        c->SetEnabled(false);
    // The flight is a tween of the transform: a body still heading for its sag would pull against it.
    if (Rigidbody2D* body = o.GetComponent<Rigidbody2D>()) body->SetEnabled(false);

    const float u = Random::Range(-5.0f, 5.0f);
    const float t = Random::Range(-10.0f, 0.0f);
    const int z = Random::Range(-360, 360);
    // With m_Coef 2, u 3 and t -4, the piece ends 6 to the right of its start and 8 below it.
    Tweens::Move(o, o.transform().position() + Vec3{u, t, 0} * m_Coef, kBurstSeconds).SetEase(Ease::Linear);
    Tweens::Rotate(o, static_cast<float>(z), kBurstSeconds).SetEase(Ease::Linear);
    Tweens::Scale(o, 0.0f, kBurstSeconds).SetEase(Ease::OutSine);
    // The callback holds a Ref, so it does nothing if the object is already gone when the timer
    // fires.
    const Ref<GameObject> self(o);
    InvokeRepeating(
        [self] {
            if (GameObject* g = self.Get()) g->engine().Destroy(*g);
        },
        kBurstSeconds, 0);
}

} // namespace bc
