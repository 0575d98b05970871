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
    double seconds = 0;
    int goal1 = 0, goal2 = 0, goal3 = 0;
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
};

/// Per cohort (in first-seen order) and level (ascending).
[[nodiscard]] std::vector<BalanceLevelSummary> SummariseBalanceRuns(const std::vector<BalanceRun>& runs);
/// The median of a list (mean of the middle two for an even count); 0 for none.
[[nodiscard]] double Median(std::vector<double> values);

} // namespace bc
