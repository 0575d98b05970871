#pragma once
#include "tools/BalanceStats.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bc {

/// Draws, per cohort, the three pictures a designer looks at first, with the game's own renderer:
/// win rate and star share per level, score against the goals per level, level duration. Files:
/// `<dir>/winrate[-<cohort>].png`, `score[...]`, `duration[...]` (no suffix for the default cohort).
/// The score axis is logarithmic. `aimError` (the player's, 0 for none) is named under each title.
/// Returns the paths written; `error` names the first picture that could not be written.
[[nodiscard]] std::vector<std::filesystem::path>
DrawBalancePlots(const std::vector<BalanceLevelSummary>& levels, int seeds, double aimError,
                 const std::filesystem::path& dir, std::string& error);

} // namespace bc
