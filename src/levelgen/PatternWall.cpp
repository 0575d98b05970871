/*
 * Lays out a wall's body and caps in local space, then relies on the wall's own rotation to aim
 * them.
 */
#include "levelgen/PatternWall.h"

#include "meta/ThemeMaterial.h"
#include "platform/core/GameObject.h"

#include <cmath>

namespace bc {

void PatternWall::Init(Vec3 m_PositionStart, Vec3 m_PositionEnd, float m_Largeur)
{
    // Depth is ignored. For d = (3, 0) the angle is atan2(-3, 0) = -90 degrees, which turns the up
    // direction to the right.
    const Vec2 d = (m_PositionEnd - m_PositionStart).xy();
    const float length = d.Length();
    transform().SetPosition(m_PositionStart);
    if (GameObject* body = m_NCorps.Get()) body->transform().SetLocalScale({m_Largeur, length, 1});
    // A wall of no length has no direction: it keeps the one it has.
    if (length > 1e-6f) transform().SetRotation(std::atan2(-d.x, d.y) * kRad2Deg);
    if (GameObject* cap = m_N1.Get()) cap->transform().SetLocalScale({m_Largeur, m_Largeur, 1});
    if (GameObject* cap = m_N3.Get()) {
        cap->transform().SetLocalScale({m_Largeur, m_Largeur, 1});
        // This offset is local, so the rotation carries the cap to the end point.
        cap->transform().SetLocalPosition({0, length, 0});
    }
    ApplyThemeMaterial(gameObject(), ThemeMaterial::Wall);
}

} // namespace bc
