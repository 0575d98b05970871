#pragma once
#include "gameplay/Operator.h"

namespace bc {

/// A subtracting gate ("-5"): absorbs balls until its number is used up.
class Substractor : public Operator {
public:
    /// Sizes the gate and picks its amount from SubstractorList (MysterySubstractorList for a
    /// mystery gate).
    void Init(float _width, float _height, std::shared_ptr<const LevelData> _levelData,
              bool _isMystery) override;
    /// Takes in a ball the first time it passes: a ball worth the gate's number or less is
    /// absorbed (the gate keeps the rest of its number, or goes when it is used up); a ball worth
    /// more loses the gate's number and falls on, and the gate goes. No ball left in play: loss.
    void ActivateObstacle(Ball& _ball) override;
};

} // namespace bc
