#pragma once
#include "gameplay/FlatTurn.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

/// Spins its object at a steady rate about its own axes.
class Rotate : public Component {
public:
    float speed = 1;
    /// Degrees per second about x, y and z at speed 1.
    Vec3 eulerAngles;

protected:
    void Update() override;

private:
    FlatTurn m_turn;
};

} // namespace bc
