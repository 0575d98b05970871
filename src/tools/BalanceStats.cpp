#include "tools/BalanceStats.h"

#include <algorithm>

namespace bc {

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<BalanceLevelSummary> SummariseBalanceRuns(const std::vector<BalanceRun>& runs)
{
    std::vector<std::string> cohorts;
    for (const BalanceRun& r : runs)
        if (std::find(cohorts.begin(), cohorts.end(), r.cohort) == cohorts.end()) cohorts.push_back(r.cohort);
    std::vector<BalanceLevelSummary> out;
    for (const std::string& cohort : cohorts) {
        std::map<int, std::vector<const BalanceRun*>> byLevel;
        for (const BalanceRun& r : runs)
            if (r.cohort == cohort) byLevel[r.level].push_back(&r);
        for (const auto& [level, list] : byLevel) {
            BalanceLevelSummary s;
            s.cohort = cohort;
            s.level = level;
            s.runs = int(list.size());
            std::vector<double> scores, seconds;
            int wins = 0;
            int stars[4] = {0, 0, 0, 0};
            for (const BalanceRun* r : list) {
                if (!r->ended) {
                    ++s.neverEnded;
                    continue;
                }
                wins += r->win ? 1 : 0;
                ++stars[std::clamp(r->stars, 0, 3)];
                scores.push_back(r->score);
                seconds.push_back(r->seconds);
                s.goal1 = r->goal1;
                s.goal2 = r->goal2;
                s.goal3 = r->goal3;
            }
            const int ended = s.runs - s.neverEnded;
            if (ended > 0) {
                s.winRate = double(wins) / ended;
                for (int i = 0; i < 4; ++i)
                    s.starShare[i] = double(stars[i]) / ended;
                s.medianScore = Median(scores);
                s.minScore = *std::min_element(scores.begin(), scores.end());
                s.maxScore = *std::max_element(scores.begin(), scores.end());
                s.medianSeconds = Median(seconds);
                s.minSeconds = *std::min_element(seconds.begin(), seconds.end());
                s.maxSeconds = *std::max_element(seconds.begin(), seconds.end());
            }
            out.push_back(s);
        }
    }
    return out;
}

} // namespace bc
