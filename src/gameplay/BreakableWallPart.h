#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class BoxCollider2D;
class GameObject;

/// One piece of a breakable wall, with its two end caps.
class BreakableWallPart : public Component {
public:
    /// The solid piece balls rest on.
    Ref<BoxCollider2D> m_Collider;
    Ref<GameObject> m_BorderLeft;
    Ref<GameObject> m_BorderRight;

    /// Bursts the piece: every collider on it goes off at once (what rests on it falls through),
    /// then for 1 s it flies by (u, t) × `m_Coef` (u in −5..5, t in −10..0), turns to a random
    /// angle and shrinks away; it is destroyed at the end.
    void Explose(float m_Coef);
};

} // namespace bc
