#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace bc {

class GameObject;

/// One piece of a breakable wall, with its two end caps.
class BreakableWallPart : public Component {
public:
    Ref<GameObject> m_BorderLeft;
    Ref<GameObject> m_BorderRight;
};

} // namespace bc
