#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "player/ValueRamp.h"

#include <vector>

namespace bc {

class BreakableWallPart;
class GameObject;

/// The floor of the final bucket's breakable-wall variant: a chain of segments across the cup that
/// sags with its charge and bursts once.
class FinalBreakableWall : public Component {
public:
    /// Builds one segment; segments are created under the parent of m_WallPartObject (or under the
    /// wall when there is none).
    Template m_WallPartTemplate;
    /// The template segment of the scene, kept hidden.
    Ref<GameObject> m_WallPartObject;
    float m_Largeur = 0;
    float m_Hauteur = 0;
    int m_NbrPart = 0;
    std::vector<Ref<BreakableWallPart>> m_WallPartList;
    float m_Charge = 0;
    float m_AmplitudeYMax = 0;
    /// Sag along the wall, over 0..1 from left to right.
    AnimationCurve m_CurveWall;
    bool m_IsExplosed = false;
    /// Lowest segment height reached (local y).
    float m_HauteurMin = 0;

    /// Lays one segment per whole unit of `_Largeur` across the wall. `_Goal` is not used.
    void Init(int _Goal, float _Largeur, float _Hauteur, float _AmplitudeMax);
    /// Points each segment at the next one (the last at the wall's right end) and stretches it there.
    void UpdateWallPartSizeDirection();
    /// Animates the charge to `_ChargeGoal` over 0.5 s (out-sine); ignored once burst.
    void UpdateCharge(float _ChargeGoal);
    /// Bursts every segment, once.
    void Explose();

protected:
    void Update() override;

private:
    void ApplyCharge();
    void BurstPart(BreakableWallPart& part, float coef);
    ValueRamp m_chargeRamp;
};

} // namespace bc
