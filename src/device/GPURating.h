#pragma once
#include "device/DeviceRank.h"
#include "device/RatingGrade.h"

#include <string>

namespace bc {
struct DeviceFacts;
}

namespace bc::Tasbrin::Analysis::Optimization {

/// Rating of the graphics device from its threading, shader level and memory. Never VERY_LOW_END.
struct GPURating {
    static constexpr int HIGH_SHADER = 50, MID_SHADER = 45, LOW_SHADER = 40;
    static constexpr int HIGH_RAM = 4000, MID_RAM = 2500, LOW_RAM = 1200; // MB
    static constexpr int HIGH_END = 5, MID_END = 3, LOW_END = 1;          // point thresholds
    static constexpr int HIGH_POINT = RatingGrade::HIGH_POINT, MID_POINT = RatingGrade::MID_POINT,
                         LOW_POINT = RatingGrade::LOW_POINT, NO_POINT = RatingGrade::NO_POINT;

    int id = 0;
    std::string model;
    bool isMultiThreaded = false;
    int shaderLvl = 0; ///< 45 for 4.5
    int ram = 0;       ///< MB
    DeviceRank rank = DeviceRank::LOW_END;

    GPURating() = default;
    GPURating(int id, std::string model, bool isMultiThreaded, int shaderLvl, int ram);
    [[nodiscard]] static GPURating FromFacts(const DeviceFacts& facts);

    /// Sum of the threading (1 or 2), shader and memory points (1..8).
    [[nodiscard]] static int Points(bool isMultiThreaded, int shaderLvl, int ram);
    [[nodiscard]] static DeviceRank RankFromPoints(int points);

    /// This device's rating (see DeviceRating::CURRENT).
    [[nodiscard]] static const GPURating& CURRENT();
};

} // namespace bc::Tasbrin::Analysis::Optimization
