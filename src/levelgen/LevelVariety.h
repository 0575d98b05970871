#pragma once
#include "core/LevelData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bc {

/// What keeps a long game from repeating itself. The level manager picks a level data by the
/// level number alone, so without this every level past the last designed entry would play that
/// entry, the recurring levels (every fifth and tenth, bonus, alternate) would stay as easy as
/// they were the first time, and one seed would lay out every level of a data the same way.
class LevelVariety {
public:
    /// The last level the regular list is designed for; past it the game replays a span of it.
    static constexpr int kLastDesignedLevel = 60;
    /// First level of the replayed span: levels 61-90 play the regular data of 31-60, and so on.
    static constexpr int kReplayFrom = 31;

    /// The level whose regular data `level` plays: itself up to kLastDesignedLevel, then the
    /// span kReplayFrom..kLastDesignedLevel over and over.
    [[nodiscard]] static int DesignedLevel(int level);

    /// The regular entry a level number uses (the last whose LevelIndex is at most it), from a
    /// list sorted by LevelIndex; none when the list has none that early.
    [[nodiscard]] static std::shared_ptr<const LevelData>
    RegularFor(const std::vector<std::shared_ptr<const LevelData>>& sorted, int level);

    /// A recurring level's data grown to the regular data of the level it is played at: it keeps
    /// its own mix of obstacles and its multiplying numbers, and takes the regular data's
    /// subtracting amounts and wall goals, and its number of steps, once those are the larger.
    [[nodiscard]] static std::shared_ptr<const LevelData>
    Grown(const std::shared_ptr<const LevelData>& recurring, const LevelData& regular);

    /// Seed of a level's layout: the generator's own next draw mixed with the level number, so the
    /// same data laid out for two levels gives two layouts, and the same seed the same ones.
    [[nodiscard]] static uint64_t LayoutSeed(uint32_t drawn, int level);
};

} // namespace bc
