#pragma once
#include "gameplay/Operator.h"

namespace bc {

class ParticleBurst;

/// A multiplying gate ("X3"): each ball passing through it brings copies into play.
class Multiplicator : public Operator {
public:
    /// Horizontal limits of the copies, relative to the gate's x.
    Vec2 m_boundX{0, 0};
    /// Set by ForceInit: Init then does nothing.
    bool forcedInit = false;
    /// Sparks thrown where a ball is multiplied (optional; they draw their own random numbers).
    Ref<ParticleBurst> m_multiplyFx;

    /// Sizes the gate and picks its factor from MultiplicatorList (MysteryMultiplicatorList for a
    /// mystery gate, whose last entry is always used on level 1).
    void Init(float _width, float _height, std::shared_ptr<const LevelData> _leveData,
              bool _isMystery) override;
    /// Fixes the factor (the pit stop's gate); later Init calls do nothing.
    void ForceInit(int multiplier);

    /// Multiplies a ball the first time it passes (see Multiball), then reveals a mystery gate.
    void ActivateObstacle(Ball& _ball) override;
    /// Brings copies of the ball into play: k copies per unit of its value (fewer late in a long
    /// release or in the fixed-multiplier cohorts), each worth the same share of k · value, as
    /// far as the ball limit allows; what no copy can carry stays on the ball itself.
    void Multiball(Ball& m_BallToMultiply);

    /// The copies a factor gives once a release has poured longer than ReduceMultipliersTimer,
    /// and the balls that reduction takes off: X3 → 2 (1), X4 → 3 (1), X5 → 3 (2), X6 → 4 (2).
    struct Reduction {
        int copies;
        int reduced;
    };
    [[nodiscard]] static Reduction LateReleaseCopies(int factor);
};

} // namespace bc
