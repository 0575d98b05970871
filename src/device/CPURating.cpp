/*
 * Turns core count, frequency and memory into points and the points into one of four ranks. The
 * constructor does this once, so changing a field afterwards leaves the rank as it was. CURRENT
 * returns the processor part of the shared DeviceRating.
 */
#include "device/CPURating.h"

#include "device/DeviceRating.h"
#include "platform/device/DeviceFacts.h"

namespace bc::Tasbrin::Analysis::Optimization {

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
    return RatingGrade{HIGH_CORE, MID_CORE, LOW_CORE}.Points(coreCount) +
           RatingGrade{HIGH_FREQ, MID_FREQ, LOW_FREQ}.Points(frequency) +
           RatingGrade{HIGH_RAM, MID_RAM, LOW_RAM}.Points(ram);
}

DeviceRank CPURating::RankFromPoints(int points)
{
    // Thresholds are tested from the top down: 4 cores, 1800 MHz and 3000 MB earn 2 + 2 + 2 = 6,
    // giving MID_END.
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
