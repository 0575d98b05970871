#pragma once
#include "platform/core/Component.h"

namespace bc {

class Collider2D;

/// A trigger area below a bucket: balls that fall past it are destroyed outright, not returned to
/// the pool (their pool slot stays locked until the pool is rebuilt).
class DestroyLostBalls : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace bc
