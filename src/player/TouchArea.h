#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// A touchable object of the level: raises OnTouched when a press lands on one of its colliders
/// (or on those of its children), on the object's own layer.
class TouchArea : public Component {
public:
    Event<> OnTouched;

protected:
    void Update() override;
};

} // namespace bc
