#pragma once
#include <string_view>

namespace bc::Tasbrin::Analysis::Optimization {

/// Four-step rating of the device; its number is also the engine's quality level.
enum class DeviceRank {
    VERY_LOW_END = 0,
    LOW_END = 1,
    MID_END = 2,
    HIGH_END = 3,
};

/// "VERY_LOW_END", "LOW_END", "MID_END" or "HIGH_END".
[[nodiscard]] constexpr std::string_view ToString(DeviceRank rank)
{
    switch (rank) {
    case DeviceRank::VERY_LOW_END:
        return "VERY_LOW_END";
    case DeviceRank::LOW_END:
        return "LOW_END";
    case DeviceRank::MID_END:
        return "MID_END";
    case DeviceRank::HIGH_END:
        return "HIGH_END";
    }
    return "UNKNOWN";
}

} // namespace bc::Tasbrin::Analysis::Optimization
