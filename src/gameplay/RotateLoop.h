#pragma once
#include "gameplay/FlatTurn.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

/// Turns its object by a fixed amount every frame, whatever the frame's length.
class RotateLoop : public Component {
public:
    /// Degrees per frame about x, y and z.
    Vec3 m_Rotation;

protected:
    void Update() override;

private:
    FlatTurn m_turn;
};

} // namespace bc
