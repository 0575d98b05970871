#pragma once
#include "gameplay/FlatTurn.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

/// A spinner: turns its object about its own axes by m_Rotation degrees per second of game time.
class LoadingRotation : public Component {
public:
    /// Degrees per second about x, y and z (z turns it flat on the screen).
    Vec3 m_Rotation{0, 0, -270};

protected:
    void Update() override;

private:
    FlatTurn m_turn;
};

} // namespace bc
