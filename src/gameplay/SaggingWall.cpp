/*
 * Lays a row of pieces and bends it along a curve while the charge ramps, until a single burst
 * ends the motion. LayParts comes first because it records each piece's offset from the wall.
 * UpdateCharge then starts a ramp that Update advances, and each step rewrites the vertical
 * offsets, moves the pieces and realigns them. Targets come from these offsets, not from the live
 * transforms, since a kinematic piece reaches its target only in the physics step.
 */
#include "gameplay/SaggingWall.h"

#include "core/GameManager.h"
#include "gameplay/BreakableWallPart.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>

namespace bc {

namespace {
constexpr float kChargeSeconds = 0.5f;

/// Sends a piece to `target`: through its kinematic body when it has one, so the balls resting on
/// it stay on it instead of sinking into a collider that jumped under them.
void Place(BreakableWallPart& part, Vec3 target)
{
    Rigidbody2D* body = part.gameObject().GetComponent<Rigidbody2D>();
    if (body && body->IsSimulated() && body->isKinematic())
        body->MovePosition(target.xy());
    else
        part.transform().SetPosition(target);
}
} // namespace

void SaggingWall::LayParts(float largeur, float hauteur, float amplitudeMax, WallPartChain::LonePiece lone)
{
    m_Largeur = largeur;
    m_Hauteur = hauteur;
    m_AmplitudeYMax = amplitudeMax;
    m_NbrPart = WallPartChain::PartCount(largeur);
    m_WallPartList =
        WallPartChain::Lay(gameObject(), m_WallPartObject.Get(), m_WallPartTemplate, largeur, lone);
    const Vec3 wall = transform().position();
    m_partOffsets.clear();
    for (const auto& part : m_WallPartList)
        m_partOffsets.push_back((part->transform().position() - wall).xy());
    UpdateWallPartSizeDirection();
}

Vec3 SaggingWall::PartTarget(size_t i) const
{
    assert(i < m_partOffsets.size());
    const Vec3 wall = transform().position();
    return {wall.x + m_partOffsets[i].x, wall.y + m_partOffsets[i].y, wall.z};
}

Vec3 SaggingWall::RightEnd() const
{
    const Vec3 wall = transform().position();
    return {wall.x + m_Largeur / 2, wall.y, wall.z};
}

// With a width of 8, offsets of -4, 0 and 4 give 0, 0.5 and 1; a wall without width gives 0
// instead of dividing by zero.
float SaggingWall::PartPlace(size_t i) const
{
    // Measured from the wall, not from the level's centre: a wall anywhere sags and bursts alike.
    return m_Largeur > 0 ? (m_partOffsets[i].x + m_Largeur / 2) / m_Largeur : 0.0f;
}

void SaggingWall::UpdateWallPartSizeDirection()
{
    m_partTargets.resize(m_partOffsets.size());
    for (size_t i = 0; i < m_partOffsets.size(); ++i)
        m_partTargets[i] = PartTarget(i);
    WallPartChain::AlignAll(m_WallPartList, m_partTargets, RightEnd(), m_Hauteur);
}

void SaggingWall::UpdateCharge(float _ChargeGoal)
{
    if (m_IsExplosed) return;
    m_chargeRamp.Start(m_Charge, _ChargeGoal, engine().time().time(), kChargeSeconds, Ease::OutSine);
}

void SaggingWall::Update()
{
    if (!m_chargeRamp.active) return;
    const double now = engine().time().time();
    m_Charge = m_chargeRamp.At(now);
    UpdateWallDeformation();
    // Tested after the deformation, so the frame that ends the ramp still moves the pieces.
    if (m_chargeRamp.Finished(now)) m_chargeRamp.active = false;
}

void SaggingWall::UpdateWallDeformation()
{
    if (m_Largeur <= 0) return;
    for (size_t i = 0; i < m_WallPartList.size(); ++i) {
        // A curve value of -0.5, amplitude 2 and charge 0.5 put the piece 0.5 below the wall's
        // position.
        const float y = m_CurveWall.Evaluate(PartPlace(i)) * m_AmplitudeYMax * m_Charge;
        // Stored before Place, because PartTarget reads it.
        m_partOffsets[i].y = y;
        m_HauteurMin = std::min(m_HauteurMin, y);
        if (BreakableWallPart* part = m_WallPartList[i].Get()) Place(*part, PartTarget(i));
    }
    // Runs after the loop, because each piece is aligned to its neighbour's new target.
    UpdateWallPartSizeDirection();
    OnDeformed();
}

void SaggingWall::Explose()
{
    if (m_IsExplosed) return;
    // Set before the pieces burst, so a nested call returns at once.
    m_IsExplosed = true;
    // Keeps Update from sagging pieces that have already burst.
    m_chargeRamp.active = false;
    for (size_t i = 0; i < m_WallPartList.size(); ++i)
        if (BreakableWallPart* part = m_WallPartList[i].Get())
            part->Explose(-m_CurveWall.Evaluate(PartPlace(i)));
    if (GameManager* gm = GameManager::Instance()) ++gm->Stats.wallsBurst;
    OnExplosed();
}

} // namespace bc
