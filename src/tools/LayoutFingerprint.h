#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bc {

class Engine;

/// A short hash of what the level generator placed in the scene: every step and bucket, every gate
/// with its kind and number, every wall, slanted or breakable (with its goal), and every other obstacle,
/// each with its position, turn and size rounded to a tenth of a unit (a degree for turns). Two
/// levels with the same hash look the same to a player. Taken right after the level is built,
/// before anything moves.
class LayoutFingerprint {
public:
    /// One placed object as the hash sees it.
    struct Entry {
        std::string kind; ///< what it is: "step", "x" (multiplying gate), "-" (subtracting), ...
        int value = 0;    ///< a gate's number, a wall's goal, else 0
        int x = 0, y = 0, turn = 0, width = 0, height = 0; ///< rounded
        auto operator<=>(const Entry&) const = default;
    };

    /// The entries of the scene's built level, in a fixed order.
    [[nodiscard]] static std::vector<Entry> Entries(const Engine& engine);
    /// 16 hex digits (64-bit FNV-1a over the sorted entries); the same entries in any order give
    /// the same text.
    [[nodiscard]] static std::string Hash(std::vector<Entry> entries);
};

} // namespace bc
