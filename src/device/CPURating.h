#pragma once
#include "device/DeviceRank.h"
#include "device/RatingGrade.h"

#include <string>

namespace bc {
struct DeviceFacts;
}

namespace bc::Tasbrin::Analysis::Optimization {

/// Rating of the processor from its core count, frequency and the system memory.
struct CPURating {
    static constexpr int HIGH_CORE = 8, MID_CORE = 4, LOW_CORE = 2;
    static constexpr int HIGH_FREQ = 2000, MID_FREQ = 1700, LOW_FREQ = 1400; // MHz
    static constexpr int HIGH_RAM = 4000, MID_RAM = 2500, LOW_RAM = 1200;    // MB
    static constexpr int HIGH_END = 7, MID_END = 4, LOW_END = 1;             // point thresholds
    static constexpr int HIGH_POINT = RatingGrade::HIGH_POINT, MID_POINT = RatingGrade::MID_POINT,
                         LOW_POINT = RatingGrade::LOW_POINT, NO_POINT = RatingGrade::NO_POINT;

    std::string model;
    int coreCount = 0;
    int frequency = 0; ///< MHz
    int ram = 0;       ///< MB
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    CPURating() = default;
    CPURating(std::string model, int coreCount, int frequency, int ram);
    [[nodiscard]] static CPURating FromFacts(const DeviceFacts& facts);

    /// Sum of the core, frequency and memory points (0..9).
    [[nodiscard]] static int Points(int coreCount, int frequency, int ram);
    [[nodiscard]] static DeviceRank RankFromPoints(int points);

    /// This device's rating (see DeviceRating::CURRENT).
    [[nodiscard]] static const CPURating& CURRENT();
};

} // namespace bc::Tasbrin::Analysis::Optimization
