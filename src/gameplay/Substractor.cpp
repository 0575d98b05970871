#include "gameplay/Substractor.h"

#include "core/LevelData.h"

namespace bc {

namespace {
const std::string kSubtractPrefix = "-";
}

void Substractor::Init(float _width, float _height, std::shared_ptr<const LevelData> _levelData,
                       bool _isMystery)
{
    Obstacle::Init(_width, _height, _levelData, _isMystery);
    if (_levelData)
        PickOperator(_isMystery ? _levelData->MysterySubstractorList : _levelData->SubstractorList,
                     _isMystery ? "MysterySubstractorList" : "SubstractorList");
    m_prefixOperator = kSubtractPrefix;
    UpdateOperator(m_operator);
}

} // namespace bc
