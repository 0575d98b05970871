/*
 * Chooses and adapts level data by level number, with functions that keep no state. High numbers
 * fold back into the designed range, a sorted list gives the regular entry for a number, and a
 * recurring level's data is raised towards such an entry.
 */
#include "levelgen/LevelVariety.h"

#include "platform/core/Random.h"

#include <algorithm>

namespace bc {

namespace {

/// splitmix64's finaliser: neighbouring inputs give unrelated outputs.
uint64_t Mix(uint64_t x)
{
    return Random::SplitMix64(x);
}

int Largest(const std::vector<int>& list)
{
    return list.empty() ? 0 : *std::max_element(list.begin(), list.end());
}

/// The regular list when its largest number is above the recurring one's.
void GrowList(std::vector<int>& own, const std::vector<int>& regular)
{
    // The whole list is swapped, never merged, and a tie keeps the recurring one: {5, 40} stays
    // against {10, 40}.
    if (Largest(regular) > Largest(own)) own = regular;
}

} // namespace

int LevelVariety::DesignedLevel(int level)
{
    if (level <= kLastDesignedLevel) return level;
    const int span = kLastDesignedLevel - kReplayFrom + 1;
    // Level 61 gives 31 + 30 % 30 = 31, and level 90 gives 31 + 59 % 30 = 60.
    return kReplayFrom + (level - kReplayFrom) % span;
}

std::shared_ptr<const LevelData>
LevelVariety::RegularFor(const std::vector<std::shared_ptr<const LevelData>>& sorted, int level)
{
    std::shared_ptr<const LevelData> kept;
    for (const auto& d : sorted) {
        if (d->LevelIndex > level) break;
        kept = d;
    }
    return kept;
}

std::shared_ptr<const LevelData> LevelVariety::Grown(const std::shared_ptr<const LevelData>& recurring,
                                                     const LevelData& regular)
{
    // Works on a copy, so the shared recurring data stays unchanged.
    auto grown = std::make_shared<LevelData>(*recurring);
    GrowList(grown->SubstractorList, regular.SubstractorList);
    GrowList(grown->MysterySubstractorList, regular.MysterySubstractorList);
    GrowList(grown->BreakableWallList, regular.BreakableWallList);
    grown->NbrMaxSubByStep = std::max(grown->NbrMaxSubByStep, regular.NbrMaxSubByStep);
    grown->NbrStep.Min = std::max(grown->NbrStep.Min, regular.NbrStep.Min);
    grown->NbrStep.Max = std::max(grown->NbrStep.Max, regular.NbrStep.Max);
    return grown;
}

uint64_t LevelVariety::LayoutSeed(uint32_t drawn, int level)
{
    // The level is mixed before the XOR so that neighbouring levels differ in many bits, not just
    // the lowest.
    return Mix((uint64_t(drawn) << 32) ^ Mix(uint64_t(uint32_t(level))));
}

} // namespace bc
