#pragma once
#include "gameplay/Operator.h"

namespace bc {

/// A multiplying gate ("X3"): each ball passing through it brings copies into play.
class Multiplicator : public Operator {
public:
    /// Horizontal limits of the copies, relative to the gate's x.
    Vec2 m_boundX{0, 0};
    /// Set by ForceInit: Init then does nothing.
    bool forcedInit = false;

    /// Sizes the gate and picks its factor from MultiplicatorList (MysteryMultiplicatorList for a
    /// mystery gate, whose last entry is always used on level 1).
    void Init(float _width, float _height, std::shared_ptr<const LevelData> _leveData,
              bool _isMystery) override;
    /// Fixes the factor (the pit stop's gate); later Init calls do nothing.
    void ForceInit(int multiplier);
};

} // namespace bc
