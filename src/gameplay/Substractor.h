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
};

} // namespace bc
