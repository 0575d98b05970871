#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Scatters a decoration at start: shifts it by up to 4 units sideways and 2 in depth, then gives
/// it a random scale (width 0.5 .. 3, height 0.25 .. 1.5, depth 1 .. 4).
class RandomScale : public Component {
protected:
    void Start() override;
};

} // namespace bc
