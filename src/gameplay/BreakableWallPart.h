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
};

} // namespace bc
