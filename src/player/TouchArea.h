#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

class GameObject;

/// A touchable object of the level: raises OnTouched when a press lands on one of its colliders
/// (or on those of its children), on the object's own layer.
class TouchArea : public Component {
public:
    Event<> OnTouched;

    /// A press began this frame, and the nearest collider under it on `object`'s layer belongs to
    /// `object` or to one of its descendants.
    [[nodiscard]] static bool PressBeganOn(const GameObject& object);

protected:
    void Update() override;
};

} // namespace bc
