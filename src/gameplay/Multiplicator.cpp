#include "gameplay/Multiplicator.h"

#include "core/LevelData.h"
#include "core/Progression.h"
#include "gameplay/ObstacleVisual.h"
#include "levelgen/LevelBuildLinks.h"

namespace bc {

namespace {
const std::string kMultiplyPrefix = "X";
}

void Multiplicator::Init(float _width, float _height, std::shared_ptr<const LevelData> _leveData,
                         bool _isMystery)
{
    if (forcedInit) return;
    Obstacle::Init(_width, _height, _leveData, _isMystery);
    if (_leveData) {
        const std::vector<int>& list =
            _isMystery ? _leveData->MysteryMultiplicatorList : _leveData->MultiplicatorList;
        PickOperator(list, _isMystery ? "MysteryMultiplicatorList" : "MultiplicatorList");
        if (_isMystery && Progression::Level() <= 1 && !_leveData->MysteryMultiplicatorList.empty())
            m_operator = _leveData->MysteryMultiplicatorList.back();
    }
    m_prefixOperator = kMultiplyPrefix;
    UpdateOperator(m_operator);
    const float margin = LevelBuildLinks::TierBallRadius() + 0.125f;
    const float w = m_size.x;
    m_boundX = {margin - w / 2, w / 2 - margin};
}

void Multiplicator::ForceInit(int multiplier)
{
    m_operator = multiplier;
    forcedInit = true;
    if (ObstacleVisual* visual = n_usedVisual.Get()) visual->InitColor(m_operator);
    m_prefixOperator = kMultiplyPrefix;
    UpdateOperator(m_operator);
}

} // namespace bc
