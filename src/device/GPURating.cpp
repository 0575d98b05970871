/*
 * Scores threading, shader level and memory, and turns the sum into a rank when the object is
 * built. A device can therefore be rated VERY_LOW_END only through its processor.
 */
#include "device/GPURating.h"

#include "device/DeviceRating.h"
#include "platform/device/DeviceFacts.h"

namespace bc::Tasbrin::Analysis::Optimization {

GPURating::GPURating(int _id, std::string _model, bool _isMultiThreaded, int _shaderLvl, int _ram)
    : id(_id), model(std::move(_model)), isMultiThreaded(_isMultiThreaded), shaderLvl(_shaderLvl), ram(_ram),
      rank(RankFromPoints(Points(_isMultiThreaded, _shaderLvl, _ram)))
{
}

GPURating GPURating::FromFacts(const DeviceFacts& facts)
{
    return GPURating(facts.graphicsDeviceId, facts.graphicsDeviceName, facts.graphicsMultiThreaded,
                     facts.graphicsShaderLevel, facts.graphicsMemory);
}

int GPURating::Points(bool isMultiThreaded, int shaderLvl, int ram)
{
    // Single-threaded rendering still earns a point, so the sum never reaches 0.
    const int threading = isMultiThreaded ? MID_POINT : LOW_POINT;
    return threading + RatingGrade{HIGH_SHADER, MID_SHADER, LOW_SHADER}.Points(shaderLvl) +
           RatingGrade{HIGH_RAM, MID_RAM, LOW_RAM}.Points(ram);
}

DeviceRank GPURating::RankFromPoints(int points)
{
    // Multi-threaded with shader level 45 and 2000 MB earns 2 + 2 + 1 = 5, just enough for
    // HIGH_END.
    if (points >= HIGH_END) return DeviceRank::HIGH_END;
    if (points >= MID_END) return DeviceRank::MID_END;
    return DeviceRank::LOW_END;
}

const GPURating& GPURating::CURRENT()
{
    return DeviceRating::CURRENT().gpu;
}

} // namespace bc::Tasbrin::Analysis::Optimization
