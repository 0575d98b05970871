#include "device/CPURating.h"

#include "device/DeviceRating.h"
#include "platform/device/DeviceFacts.h"

namespace bc::Tasbrin::Analysis::Optimization
{

namespace
{
int Grade(int value, int high, int mid, int low)
{
    if (value >= high) return CPURating::HIGH_POINT;
    if (value >= mid) return CPURating::MID_POINT;
    if (value >= low) return CPURating::LOW_POINT;
    return CPURating::NO_POINT;
}
} // namespace

CPURating::CPURating(std::string _model, int _coreCount, int _frequency, int _ram)
    : model(std::move(_model)), coreCount(_coreCount), frequency(_frequency), ram(_ram),
      rank(RankFromPoints(Points(_coreCount, _frequency, _ram)))
{
}

CPURating CPURating::FromFacts(const DeviceFacts& facts)
{
    return CPURating(facts.processorName, facts.processorCount, facts.processorFrequency, facts.systemMemory);
}

int CPURating::Points(int coreCount, int frequency, int ram)
{
    return Grade(coreCount, HIGH_CORE, MID_CORE, LOW_CORE) + Grade(frequency, HIGH_FREQ, MID_FREQ, LOW_FREQ) +
           Grade(ram, HIGH_RAM, MID_RAM, LOW_RAM);
}

DeviceRank CPURating::RankFromPoints(int points)
{
    if (points >= HIGH_END) return DeviceRank::HIGH_END;
    if (points >= MID_END) return DeviceRank::MID_END;
    if (points >= LOW_END) return DeviceRank::LOW_END;
    return DeviceRank::VERY_LOW_END;
}

const CPURating& CPURating::CURRENT()
{
    return DeviceRating::CURRENT().cpu;
}

} // namespace bc::Tasbrin::Analysis::Optimization
