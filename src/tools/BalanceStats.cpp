/*
 * Turns a flat list of balancing runs into medians, per-level and per-band summaries, and groups
 * of levels that came out with the same layout. The summaries split the runs by cohort, then by
 * level or band in ordered maps, so rows come out cohort by cohort with levels ascending. Runs
 * that did not end are counted apart and kept out of rates and medians. The level summary calls
 * the shared-layout search itself, so the functions can be called in any order; they keep no state
 * between calls.
 */
#include "tools/BalanceStats.h"

#include <algorithm>

namespace bc {

// Takes its own copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. An empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {
// Keeps the order of first appearance, so report rows follow the order in which the runs were
// listed rather than the alphabet.
std::vector<std::string> CohortsInOrder(const std::vector<BalanceRun>& runs)
{
    std::vector<std::string> cohorts;
    for (const BalanceRun& r : runs)
        if (std::find(cohorts.begin(), cohorts.end(), r.cohort) == cohorts.end()) cohorts.push_back(r.cohort);
    return cohorts;
}
} // namespace

// Compares layouts within one cohort and one seed, so equal layouts under different seeds are not
// grouped. Runs with an empty layout are skipped, or they would all match each other.
std::vector<SharedLayout> FindSharedLayouts(const std::vector<BalanceRun>& runs)
{
    std::vector<SharedLayout> out;
    for (const std::string& cohort : CohortsInOrder(runs)) {
        // seed -> layout -> levels
        std::map<int, std::map<std::string, std::vector<int>>> bySeed;
        for (const BalanceRun& r : runs)
            if (r.cohort == cohort && !r.layout.empty()) bySeed[r.seed][r.layout].push_back(r.level);
        for (auto& [seed, layouts] : bySeed) {
            std::vector<SharedLayout> groups;
            for (auto& [layout, levels] : layouts) {
                if (levels.size() < 2) continue;
                std::sort(levels.begin(), levels.end());
                groups.push_back({cohort, seed, layout, levels});
            }
            // The map hands the groups over in order of layout text; this puts them in level
            // order, so levels 3, 17 come before 5, 9.
            std::sort(groups.begin(), groups.end(),
                      [](const SharedLayout& a, const SharedLayout& b) { return a.levels < b.levels; });
            out.insert(out.end(), groups.begin(), groups.end());
        }
    }
    return out;
}

std::vector<BalanceBandSummary> SummariseBalanceBands(const std::vector<BalanceRun>& runs)
{
    std::vector<BalanceBandSummary> out;
    for (const std::string& cohort : CohortsInOrder(runs)) {
        std::map<int, std::vector<const BalanceRun*>> byBand; // band 0 = levels 1-10
        // Level 10 gives 9 / 10 = band 0 and level 11 gives band 1; levels below 1 fall into band
        // 0.
        for (const BalanceRun& r : runs)
            if (r.cohort == cohort) byBand[(std::max(r.level, 1) - 1) / 10].push_back(&r);
        for (const auto& [band, list] : byBand) {
            BalanceBandSummary b;
            b.cohort = cohort;
            // The range reported is that of the levels played, not the band's edges: levels 5-12
            // give rows 5-10 and 11-12.
            b.levelFrom = list.front()->level;
            b.levelTo = list.front()->level;
            b.runs = int(list.size());
            int ended = 0, wins = 0, longPlays = 0, unwinnable = 0;
            int starWins[3] = {0, 0, 0};
            std::vector<double> seconds;
            for (const BalanceRun* r : list) {
                b.levelFrom = std::min(b.levelFrom, r->level);
                b.levelTo = std::max(b.levelTo, r->level);
                // Counted before the ended check, so a layout whose own run did not end still
                // enters the unwinnable share.
                if (r->plansTried > 0) {
                    ++b.layoutsTried;
                    unwinnable += r->Winnable() ? 0 : 1;
                }
                if (!r->ended) {
                    ++b.faultStops;
                    continue;
                }
                ++ended;
                seconds.push_back(r->seconds);
                longPlays += r->seconds > kLongPlaySeconds ? 1 : 0;
                if (r->win) {
                    ++wins;
                    // A win reported with 0 stars counts as one star, which keeps the three shares
                    // adding up to 1.
                    ++starWins[std::clamp(r->stars, 1, 3) - 1];
                }
            }
            if (ended > 0) {
                b.winRate = double(wins) / ended;
                b.longShare = double(longPlays) / ended;
                b.medianSeconds = Median(seconds);
            }
            if (wins > 0)
                for (int i = 0; i < 3; ++i)
                    b.winStarShare[i] = double(starWins[i]) / wins;
            // With no layouts tried the share keeps its initial value, so "not tried" stays
            // distinct from a share of 0.
            if (b.layoutsTried > 0) b.unwinnableShare = double(unwinnable) / b.layoutsTried;
            out.push_back(b);
        }
    }
    return out;
}

std::vector<BalanceLevelSummary> SummariseBalanceRuns(const std::vector<BalanceRun>& runs)
{
    const std::vector<std::string> cohorts = CohortsInOrder(runs);
    const std::vector<SharedLayout> shared = FindSharedLayouts(runs);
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
                // The goals are overwritten by each ended run, so the last one in the list decides
                // them.
                s.goal1 = r->goal1;
                s.goal2 = r->goal2;
                s.goal3 = r->goal3;
            }
            // Eight runs with two not ended and three wins give 3 / 6 = 0.5. The check also guards
            // the min and max lookups, which must not dereference an empty list.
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
            // Counts groups, not partner levels: a level sharing its layout under seeds 1 and 4
            // scores 2, however many levels each group holds.
            for (const SharedLayout& g : shared)
                if (g.cohort == cohort &&
                    std::find(g.levels.begin(), g.levels.end(), level) != g.levels.end())
                    ++s.sharedLayouts;
            out.push_back(s);
        }
    }
    return out;
}

} // namespace bc
