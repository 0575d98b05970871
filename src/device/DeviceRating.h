#pragma once
#include "device/CPURating.h"
#include "device/GPURating.h"

#include <string>

namespace bc::Tasbrin::Analysis::Optimization {

/// The device as a whole: as good as the weaker of its processor and graphics ratings.
struct DeviceRating {
    std::string model;
    CPURating cpu;
    GPURating gpu;
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    DeviceRating() = default;
    DeviceRating(std::string model, CPURating cpu, GPURating gpu);
    [[nodiscard]] static DeviceRating FromFacts(const DeviceFacts& facts);

    /// This device's rating, computed once: from the facts given to ComputeCurrent at start-up, or,
    /// when nothing was given before the first use, from DeviceFacts::Read() with the software
    /// renderer's stand-ins for the graphics facts it cannot know yet.
    [[nodiscard]] static const DeviceRating& CURRENT();
    /// Rates these facts as the current device (start-up, once the renderer is known; tests).
    static void ComputeCurrent(const DeviceFacts& facts);
};

} // namespace bc::Tasbrin::Analysis::Optimization
