#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// Keeps this object at (x of m_Character, 0, 0) every frame.
class CameraMove : public Component {
public:
    /// The node followed.
    Ref<GameObject> m_Character;

protected:
    void Update() override;
};

} // namespace bc
