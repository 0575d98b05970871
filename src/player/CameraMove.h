#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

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
