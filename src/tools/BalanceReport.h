#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace bc {

/// How the reports name the player in no cohort; as a cohort of a balancing run it means none.
inline constexpr const char* kDefaultCohortLabel = "default";

/// What a balancing run plays: every level of a range once per seed (and per cohort), each in a
/// headless autoplay process of its own with a fresh data folder that starts at that level.
struct BalanceOptions {
    std::filesystem::path outDir;
    int seeds = 8;
    int levelsFrom = 1, levelsTo = 30;
    /// One set of runs per cohort; empty = the player's default (no cohort), which kDefaultCohortLabel
    /// also names among others.
    std::vector<std::string> cohorts;
    /// Passed on to every run when not empty.
    std::string remoteConfig;
    std::string assetsDir;
    std::string quality;
    /// The game program the runs start.
    std::filesystem::path executable;
    /// Runs at a time; 0 = one per processor.
    int jobs = 0;
    /// Aim plans per layout (0 = only the player's own): a layout the player loses is played again
    /// with plan 1, 2, ... K-1 (AutoplayStrategy::PlanTarget) until one reaches the one-star goal,
    /// then searched step by step over K positions of the bucket (Autoplayer::aimAt), each step
    /// held where it scored most while the next is searched.
    int perfectPlans = 0;
    /// The player's aim error (Autoplayer::aimError), world units; the replays of a lost layout aim
    /// without it, plan 0 first.
    double aimError = 0;
};

/// Plays the runs, then writes levels.csv (one line per cohort, level and seed), summary.csv (per
/// cohort and level), bands.csv (per cohort and band of ten levels, also printed) and the plots into
/// outDir, and prints the levels of one seed that share a layout. Returns an exit code: 0, or 2 for a folder
/// that cannot be written, 4 when some level never ended (its line says so; everything is still written).
[[nodiscard]] int RunBalanceReport(const BalanceOptions& options);

} // namespace bc
