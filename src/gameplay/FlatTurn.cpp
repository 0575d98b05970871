#include "gameplay/FlatTurn.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace bc {

void FlatTurn::Turn(Transform& t, Vec3 degrees)
{
    if (degrees.z != 0) t.SetLocalRotation(t.localRotation() + degrees.z);
    if (degrees.x == 0 && degrees.y == 0) return;
    if (!m_tilting) {
        m_tilting = true;
        m_restScale = t.localScale();
    }
    // Kept within one turn so that long spins lose no precision.
    m_tilt.x = std::fmod(m_tilt.x + degrees.x, 360.0f);
    m_tilt.y = std::fmod(m_tilt.y + degrees.y, 360.0f);
    // A turn about y narrows the width, about x the height; past a quarter turn the back shows.
    t.SetLocalScale({m_restScale.x * std::cos(m_tilt.y * kDeg2Rad),
                     m_restScale.y * std::cos(m_tilt.x * kDeg2Rad), m_restScale.z});
}

} // namespace bc
