#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bc {

/// One autoplayed level of a balancing run: its report fields in report order, as text.
struct BalanceRun {
    std::string cohort; ///< "default" when none
    int level = 0;
    int seed = 0;
    bool ended = false; ///< false: the level never ended (or the run failed)
    bool win = false;
    int score = 0, stars = 0;
    int steps = 0;
    double seconds = 0;
    int goal1 = 0, goal2 = 0, goal3 = 0;
    /// What the generator placed, as the report's "layout" hash; empty when not reported.
    std::string layout;
    /// Plays of this layout, the player's own among them (0 = no plans were asked for), the first
    /// plan that reached the one-star goal (-1 when none did), and the step search's winning aim
    /// (the --aim-at list, '/' between steps), empty when it found none or did not run.
    int plansTried = 0;
    int wonByPlan = -1;
    std::string wonBySearch;
    [[nodiscard]] bool Winnable() const { return wonByPlan >= 0 || !wonBySearch.empty(); }
    std::vector<std::pair<std::string, std::string>> fields;
};

/// What the designer reads first about one level of one cohort.
struct BalanceLevelSummary {
    std::string cohort;
    int level = 0;
    int runs = 0;
    int neverEnded = 0;
    double winRate = 0;                 ///< of the runs that ended
    double starShare[4] = {0, 0, 0, 0}; ///< 0, 1, 2, 3 stars, of the runs that ended
    double medianScore = 0, minScore = 0, maxScore = 0;
    double medianSeconds = 0, minSeconds = 0, maxSeconds = 0;
    int goal1 = 0, goal2 = 0, goal3 = 0;
    /// Seeds on which this level's layout is the same as another level's of that seed.
    int sharedLayouts = 0;
};

/// Plays longer than this (game seconds) count as long in the bands.
inline constexpr double kLongPlaySeconds = 90;

/// One band of ten levels (1-10, 11-20, ...) of one cohort.
struct BalanceBandSummary {
    std::string cohort;
    int levelFrom = 0, levelTo = 0; ///< the band's levels that were played
    int runs = 0;
    int faultStops = 0; ///< plays stopped because the level never ended
    double winRate = 0; ///< of the runs that ended
    /// Shares of the wins on 1, 2 and 3 stars.
    double winStarShare[3] = {0, 0, 0};
    double longShare = 0; ///< of the runs that ended, over kLongPlaySeconds
    double medianSeconds = 0;
    /// Layouts tried with several aim plans, and the share of them that no plan could win (-1 when
    /// no aim plans were tried).
    int layoutsTried = 0;
    double unwinnableShare = -1;
};

/// Levels of one cohort and seed that share one layout.
struct SharedLayout {
    std::string cohort;
    int seed = 0;
    std::string layout;
    std::vector<int> levels; ///< ascending, two or more
};

/// Per cohort (in first-seen order) and level (ascending).
[[nodiscard]] std::vector<BalanceLevelSummary> SummariseBalanceRuns(const std::vector<BalanceRun>& runs);
/// Per cohort (in first-seen order) and band of ten levels (ascending); bands with no run are left out.
[[nodiscard]] std::vector<BalanceBandSummary> SummariseBalanceBands(const std::vector<BalanceRun>& runs);
/// Every group of levels of one cohort and seed whose layouts are the same (runs without a layout are
/// left out), in cohort, seed and first-level order.
[[nodiscard]] std::vector<SharedLayout> FindSharedLayouts(const std::vector<BalanceRun>& runs);
/// The median of a list (mean of the middle two for an even count); 0 for none.
[[nodiscard]] double Median(std::vector<double> values);

} // namespace bc
