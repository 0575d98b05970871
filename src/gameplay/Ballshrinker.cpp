/*
 * Assigns a fixed scale to balls entering a collider that the quality settings switch on or off at
 * start; as the scale is assigned, not multiplied, re-entry shrinks nothing further.
 */
#include "gameplay/Ballshrinker.h"

#include "device/QualityController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace bc {

void Ballshrinker::Awake()
{
    m_Collider = gameObject().GetComponent<Collider2D>();
}

void Ballshrinker::Start()
{
    if (Collider2D* c = m_Collider.Get())
        c->SetEnabled(QualityController::CurrentOrDefault().IsBallShrinkerActive);
}

void Ballshrinker::OnTriggerEnter2D(Collider2D& other)
{
    GameObject& o = other.gameObject();
    if (o.tag == "Ball") o.transform().SetLocalScale(Vec3::One() * kShrunkScale);
}

} // namespace bc
