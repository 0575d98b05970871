#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace bc {

class Engine;

/// What --render-level draws, and with what.
struct LevelRenderOptions {
    int level = 1;
    std::filesystem::path outPath;
    uint64_t seed = 1;
    std::string quality; ///< "low", "mid", "high" or empty: the tier whose limits the build uses
    std::filesystem::path assetsDir;
    /// Adds the publishing SDK (cohort, remote records) to each engine the tool builds.
    std::function<void(Engine&)> addPublishingSdk;
};

/// Builds the level as entering the menu would (same level data choice, theme, cohort, remote
/// records and tier), seeded right before the build, and draws the whole level, every step, to a
/// PNG in its theme: the classic background colour, or the zoning and bonus backdrop. Nothing
/// of the player's stored progress is read or written.
/// Returns an ExitCode: Ok, Usage without an output file, BrokenContent when the content does not
/// load or builds no level, DisplayError when the picture cannot be drawn or written.
int RenderLevelToPng(const LevelRenderOptions& options);

} // namespace bc
