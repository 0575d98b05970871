#pragma once
#include <cstdint>

namespace bc {

/// The engine's one random generator (xoshiro128**), seedable for reproducible runs.
/// Integer ranges exclude the upper bound; real ranges include both bounds.
class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform real in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform real in [0, 1].
    static float Value();
    static uint32_t NextU32();

    /// Saves and restores the generator, for code that must not disturb the game's draws.
    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);

    /// One splitmix64 step: advances `state` and returns a well-mixed draw from it. A pure
    /// function for draws of their own (the engine's generator is left alone): neighbouring states
    /// give unrelated outputs.
    static uint64_t SplitMix64(uint64_t& state);
};

} // namespace bc
