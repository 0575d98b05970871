#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class Rigidbody2D;

/// A probe of a body's vertical speed: keeps the extremes seen, and logs them while the space key
/// is held ("min " and "max " followed by the value, units per second).
class GetMinMax : public Component {
public:
    /// The body watched (editor-set).
    Ref<Rigidbody2D> rigid;
    /// Lowest and highest vertical speeds seen so far; both start at 0.
    float min = 0;
    float max = 0;

protected:
    void Update() override;
};

} // namespace bc
