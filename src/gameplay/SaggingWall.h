#pragma once
#include "gameplay/WallPartChain.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "player/ValueRamp.h"

#include <vector>

namespace bc {

class BreakableWallPart;
class GameObject;

/// A floor of pieces laid across a wall that sags under its charge and bursts once: the body shared
/// by the obstacle wall and the final bucket's wall. Balls rest on the pieces, so a piece with a
/// kinematic Rigidbody2D is moved by MovePosition (the balls ride down with it); one without is
/// placed directly. Turning and stretching a piece towards its neighbour stays a direct change: it
/// moves by a few hundredths per frame.
class SaggingWall : public Component {
public:
    /// Builds one piece; the pieces are created under the parent of m_WallPartObject (or under the
    /// wall when there is none).
    Template m_WallPartTemplate;
    /// The template piece of the scene, kept hidden.
    Ref<GameObject> m_WallPartObject;
    /// Width (world units) and thickness of the pieces.
    float m_Largeur = 0;
    float m_Hauteur = 0;
    int m_NbrPart = 0;
    /// The pieces, left to right.
    std::vector<Ref<BreakableWallPart>> m_WallPartList;
    /// Load shown, 0..1 (more is a deeper sag).
    float m_Charge = 0;
    /// Sag at full load where the curve reads 1, world units.
    float m_AmplitudeYMax = 0;
    /// Sag profile along the wall, over 0 (left end) .. 1 (right end); its negatives scale how far
    /// the pieces fly when the wall bursts.
    AnimationCurve m_CurveWall;
    bool m_IsExplosed = false;
    /// Lowest piece height reached so far, relative to the wall.
    float m_HauteurMin = 0;

    /// Turns and stretches each piece towards the next one (the last towards the wall's right end),
    /// from where the pieces stand or are heading, so they form one chain.
    void UpdateWallPartSizeDirection();
    /// Animates the charge to `_ChargeGoal` over 0.5 s (out-sine), sagging the pieces as it goes;
    /// a charge still moving restarts from where it is. Ignored once burst.
    void UpdateCharge(float _ChargeGoal);
    /// Sags each piece to curve(its place along the wall) × m_AmplitudeYMax × m_Charge.
    void UpdateWallDeformation();
    /// Bursts every piece, once: their colliders go off at once, so whatever rests on them falls
    /// in the next physics step.
    void Explose();
    /// Where piece `i` stands or is heading, in world space.
    [[nodiscard]] Vec3 PartTarget(size_t i) const;

protected:
    /// Lays one piece per whole unit of `largeur` across the wall; `lone` says what a wall of a
    /// single piece does with its caps.
    void LayParts(float largeur, float hauteur, float amplitudeMax, WallPartChain::LonePiece lone);
    /// After each sag step (the pieces are heading to their new places).
    virtual void OnDeformed() {}
    /// After the pieces burst, once.
    virtual void OnExplosed() {}

    void Update() override;

private:
    /// The place of piece `i` along the wall, 0 (left end) .. 1 (right end).
    [[nodiscard]] float PartPlace(size_t i) const;
    /// The wall's right end, where the last piece reaches.
    [[nodiscard]] Vec3 RightEnd() const;

    /// Each piece's offset from the wall's position, world units: x fixed at laying, y the sag.
    std::vector<Vec2> m_partOffsets;
    /// Scratch of the world targets, kept so a sag step allocates nothing.
    std::vector<Vec3> m_partTargets;
    ValueRamp m_chargeRamp;
};

} // namespace bc
