#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Gives its object a random upright rotation at start: a whole number of degrees in -180 .. 179.
class RandomRotation : public Component {
protected:
    void Start() override;
};

} // namespace bc
