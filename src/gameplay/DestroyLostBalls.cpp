/*
 * Destroys balls that enter its trigger, telling them by tag; other objects are left alone.
 */
#include "gameplay/DestroyLostBalls.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"

namespace bc {

void DestroyLostBalls::OnTriggerEnter2D(Collider2D& other)
{
    GameObject& o = other.gameObject();
    if (o.tag == "Ball") engine().Destroy(o);
}

} // namespace bc
