#pragma once
#include "meta/FlagDesign.h"
#include "meta/LeaderboardProgressionData.h"
#include "meta/PseudoPool.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The gauge shown once the third star is earned and the score keeps climbing.
struct InTheTopSettings {
    /// Score at which the gauge is full; above 0.
    float m_BestScore = 400;
    /// How far beyond the three-star goal the score goes before the gauge shows.
    float m_SeuilScore = 0;
    /// Needle angle at the low and the high end, degrees.
    Vec2 m_RotationMinMax{70, -70};
};

/// Everything the simulated leaderboard and the top-rank gauge are set up with, from
/// assets/leaderboard.json. Loaded once at start-up, shared read-only.
struct LeaderboardContent {
    LeaderboardProgressionData progression;
    /// The curve of the cohort "AB_LeaderboardBalancing".
    LeaderboardProgressionData progressionBalancing;
    /// Milestone ranks, largest first.
    std::vector<int> rankToCelebrate;
    /// Row colours by bands of 50 ranks.
    std::vector<Color> rowColors;
    PseudoPool pseudos;
    /// Flags by country code; every country of the pool has one.
    std::map<std::string, FlagDesign, std::less<>> flags;
    InTheTopSettings inTheTop;
};

struct LeaderboardContentResult {
    std::shared_ptr<const LeaderboardContent> content;
    /// Empty on success; otherwise names the file and the field.
    std::string error;
};

[[nodiscard]] LeaderboardContentResult LoadLeaderboardContent(const std::filesystem::path& file);
/// The same from a text; `name` is the file name used in messages.
[[nodiscard]] LeaderboardContentResult ParseLeaderboardContent(std::string_view text,
                                                               const std::string& name);

} // namespace bc
