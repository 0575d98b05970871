/*
 * Checks how finished plays are condensed into balancing figures, first on hand-made runs and then
 * through the game binary itself. The in-memory tests build BalanceRun records with MakeRun,
 * adjust a few fields, and pass them to the median, per-level, per-band and shared-layout
 * functions, comparing with fractions worked out by hand. The last test runs the binary twice in
 * separate folders, reads back its CSV files, plots and per-run settings, and requires the same
 * CSV text both times. It needs the game already built at BALLCASCADE_BINARY.
 */
#include "platform/store/SettingsStore.h"
#include "tools/BalanceStats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace bc {
namespace {

// Fills in what the summaries read, with the same three goals for each run. Seed, layout and the
// aim plan fields keep their defaults, so a test that depends on them sets them afterwards.
BalanceRun MakeRun(const char* cohort, int level, bool ended, bool win, int score, int stars, double seconds)
{
    BalanceRun r;
    r.cohort = cohort;
    r.level = level;
    r.ended = ended;
    r.win = win;
    r.score = score;
    r.stars = stars;
    r.seconds = seconds;
    r.goal1 = 50;
    r.goal2 = 125;
    r.goal3 = 200;
    return r;
}

TEST(BalanceReport, MediansAndShares)
{
    // No values give 0 instead of an error. The inputs are unsorted on purpose, and an even count
    // averages the middle two: 1, 2, 3, 4 gives (2 + 3) / 2 = 2.5.
    EXPECT_DOUBLE_EQ(Median({}), 0);
    EXPECT_DOUBLE_EQ(Median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);

    // Level 2 comes before level 1 here, so the ascending order checked below has to come from
    // sorting. The unfinished run carries 600 seconds, which would show up in the maximum if it
    // were counted.
    const std::vector<BalanceRun> runs = {
        MakeRun("default", 2, true, true, 210, 3, 40), MakeRun("default", 1, true, false, 20, 0, 30),
        MakeRun("default", 1, true, true, 60, 1, 34),  MakeRun("default", 1, false, false, 0, 0, 600),
        MakeRun("default", 1, true, true, 130, 2, 38), MakeRun("Harder", 1, true, false, 10, 0, 20),
    };
    const std::vector<BalanceLevelSummary> s = SummariseBalanceRuns(runs);
    ASSERT_EQ(s.size(), 3u);
    // Cohorts in the order first seen, levels ascending.
    EXPECT_EQ(s[0].cohort, "default");
    EXPECT_EQ(s[0].level, 1);
    EXPECT_EQ(s[1].level, 2);
    EXPECT_EQ(s[2].cohort, "Harder");
    // A run that never ended counts as a run but not in the rates and medians.
    EXPECT_EQ(s[0].runs, 4);
    EXPECT_EQ(s[0].neverEnded, 1);
    // Four runs less the unfinished one leaves three, of which the scores 60 and 130 are wins.
    EXPECT_DOUBLE_EQ(s[0].winRate, 2.0 / 3);
    // The index is the number of stars, 0 to 3, and lost plays are part of the total: the finished
    // runs have 0, 1 and 2 stars, a third each.
    EXPECT_DOUBLE_EQ(s[0].starShare[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[2], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[3], 0);
    // Middle of 20, 60 and 130. With the unfinished run's score of 0 it would be (20 + 60) / 2 =
    // 40.
    EXPECT_DOUBLE_EQ(s[0].medianScore, 60);
    EXPECT_DOUBLE_EQ(s[0].maxScore, 130);
    EXPECT_DOUBLE_EQ(s[0].maxSeconds, 38);
    EXPECT_EQ(s[0].goal3, 200);
}

TEST(BalanceReport, BandsOfTenLevels)
{
    // Levels 1-10: three wins on 1, 2 and 3 stars... over two bands, with one fault stop and long plays.
    std::vector<BalanceRun> runs = {
        MakeRun("default", 1, true, true, 60, 1, 30),   MakeRun("default", 5, true, true, 130, 2, 95),
        MakeRun("default", 10, true, true, 230, 3, 40), MakeRun("default", 10, true, true, 240, 3, 50),
        MakeRun("default", 7, true, false, 10, 0, 91),  MakeRun("default", 11, false, false, 0, 0, 600),
        MakeRun("default", 20, true, false, 20, 0, 20), MakeRun("default", 11, true, true, 70, 1, 90),
        MakeRun("Harder", 3, true, false, 5, 0, 10),
    };
    // Aim plans: two layouts of band 11-20 tried, one of them (the fault stop) won by none.
    runs[5].plansTried = 3;
    // This play at level 20 was lost, but aim plan 1 won its layout, so the layout counts as
    // winnable. The lost play alone does not decide it.
    runs[6].plansTried = 2;
    runs[6].wonByPlan = 1;
    const std::vector<BalanceBandSummary> b = SummariseBalanceBands(runs);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].cohort, "default");
    EXPECT_EQ(b[0].levelFrom, 1);
    EXPECT_EQ(b[0].levelTo, 10);
    EXPECT_EQ(b[0].runs, 5);
    EXPECT_DOUBLE_EQ(b[0].winRate, 4.0 / 5);
    // Unlike starShare, index 0 here stands for one star and the total is wins, not finished
    // plays. The four wins have 1, 2, 3 and 3 stars.
    EXPECT_DOUBLE_EQ(b[0].winStarShare[0], 1.0 / 4);
    EXPECT_DOUBLE_EQ(b[0].winStarShare[1], 1.0 / 4);
    EXPECT_DOUBLE_EQ(b[0].winStarShare[2], 2.0 / 4);
    // The plays of 95 and 91 seconds are the long ones among five.
    EXPECT_DOUBLE_EQ(b[0].longShare, 2.0 / 5) << "over 90 s, not at 90 s";
    EXPECT_DOUBLE_EQ(b[0].medianSeconds, 50);
    EXPECT_EQ(b[0].faultStops, 0);
    // -1 keeps "nothing tried" apart from 0, which would mean that each tried layout could be won.
    EXPECT_DOUBLE_EQ(b[0].unwinnableShare, -1) << "no aim plans tried";
    // Band 11-20: the fault stop is counted apart and left out of the rates.
    EXPECT_EQ(b[1].levelFrom, 11);
    EXPECT_EQ(b[1].levelTo, 20);
    EXPECT_EQ(b[1].runs, 3);
    EXPECT_EQ(b[1].faultStops, 1);
    // The two finished plays are the win at level 11 and the loss at level 20.
    EXPECT_DOUBLE_EQ(b[1].winRate, 1.0 / 2);
    // The finished plays took 20 and 90 seconds, and exactly 90 does not pass the limit.
    EXPECT_DOUBLE_EQ(b[1].longShare, 0);
    EXPECT_DOUBLE_EQ(b[1].winStarShare[0], 1);
    // The fault stop is left out of the win rate but does count here, because its layout was tried
    // with aim plans: one of two layouts has no winning plan.
    EXPECT_EQ(b[1].layoutsTried, 2);
    EXPECT_DOUBLE_EQ(b[1].unwinnableShare, 1.0 / 2);
    EXPECT_EQ(b[2].cohort, "Harder");
    EXPECT_DOUBLE_EQ(b[2].winRate, 0);
}

TEST(BalanceReport, LevelsOfOneSeedSharingALayout)
{
    // The win, score and time are the same throughout, so cohort, level, seed and layout are what
    // tells these runs apart.
    std::vector<BalanceRun> runs;
    auto add = [&runs](const char* cohort, int level, int seed, const char* layout) {
        BalanceRun r = MakeRun(cohort, level, true, true, 100, 1, 30);
        r.seed = seed;
        r.layout = layout;
        runs.push_back(r);
    };
    add("default", 10, 1, "aa");
    add("default", 20, 1, "aa");
    add("default", 40, 1, "aa");
    add("default", 30, 1, "bb");
    add("default", 10, 2, "aa"); // same hash, another seed: not shared
    add("default", 31, 2, "cc");
    add("default", 32, 2, "cc");
    add("default", 33, 2, ""); // no layout reported
    add("default", 34, 2, "");
    add("Other", 10, 1, "aa"); // another cohort
    const std::vector<SharedLayout> shared = FindSharedLayouts(runs);
    // Runs group by cohort, seed and layout together, and a group needs at least two levels. That
    // drops "bb", the lone "aa" of seed 2 and the one of the other cohort, while empty layouts
    // never match each other.
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].seed, 1);
    EXPECT_EQ(shared[0].levels, (std::vector<int>{10, 20, 40}));
    EXPECT_EQ(shared[1].seed, 2);
    EXPECT_EQ(shared[1].levels, (std::vector<int>{31, 32}));
    // The per-level summary counts the seeds on which the level shares its layout.
    for (const BalanceLevelSummary& s : SummariseBalanceRuns(runs)) {
        // Level 10 of the default cohort was played on two seeds but shares its layout on seed 1
        // alone, so it counts 1, not 2. Level 10 of the other cohort must stay at 0.
        const bool sharing = s.cohort == "default" && (s.level == 20 || s.level == 40 || s.level == 10 ||
                                                       s.level == 31 || s.level == 32);
        EXPECT_EQ(s.sharedLayouts, sharing ? 1 : 0) << s.cohort << " level " << s.level;
    }
}

// Returns the bytes unchanged, or an empty string when the file can't be opened, so a missing
// table fails the line counts below.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BalanceReport, TheBinaryWritesTheTablesAndPlotsTheSameWayTwice)
{
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto base = std::filesystem::temp_directory_path() / ("bc-balance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::string first;
    for (const char* name : {"a", "b"}) {
        const auto dir = base / name;
        const std::string cmd = std::string(BALLCASCADE_BINARY) + " --balance " + dir.string() +
                                " --seeds 2 --levels 3-4 --cohort AB_BonusLevelProgress >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // WEXITSTATUS has meaning only after a normal exit, so WIFEXITED is tested first.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        const std::string levels = ReadFile(dir / "levels.csv");
        const std::string summary = ReadFile(dir / "summary.csv");
        const std::string bands = ReadFile(dir / "bands.csv");
        // Levels 3 and 4 make one band.
        EXPECT_EQ(std::count(bands.begin(), bands.end(), '\n'), 2) << bands;
        // A match at the first newline means this is the first row after the header. Its fields
        // are the cohort, the levels 3 to 4, and 2 levels x 2 seeds = 4 runs.
        EXPECT_EQ(bands.find("\nAB_BonusLevelProgress,3,4,4,"), bands.find('\n')) << bands;
        // Each play reports the layout it was given, 16 hex digits; one level on two seeds differs.
        std::istringstream lines(levels);
        std::string line;
        std::getline(lines, line);
        std::vector<std::string> header;
        // The stream holds its own copy of the header, so line can be reused for the cells.
        for (std::stringstream cells(line); std::getline(cells, line, ',');)
            header.push_back(line);
        // Looked up by name so that the column may move. If it is missing, the result equals
        // header.size() and the next check stops the test before any row is indexed.
        const auto column = std::find(header.begin(), header.end(), "layout") - header.begin();
        ASSERT_LT(size_t(column), header.size()) << levels;
        std::vector<std::string> hashes;
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            for (std::stringstream in(line); std::getline(in, line, ',');)
                cells.push_back(line);
            ASSERT_LT(size_t(column), cells.size());
            hashes.push_back(cells[size_t(column)]);
            EXPECT_EQ(hashes.back().size(), 16u) << hashes.back();
        }
        ASSERT_EQ(hashes.size(), 4u); // level 3 seeds 1, 2, then level 4 seeds 1, 2
        EXPECT_NE(hashes[0], hashes[1]) << "two seeds, two layouts";
        // A header and one line per level and seed; a header and one line per level.
        EXPECT_EQ(std::count(levels.begin(), levels.end(), '\n'), 5) << levels;
        EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 3) << summary;
        EXPECT_EQ(
            levels.rfind("cohort,seed,ended,level,result,score,stars,goal1,goal2,goal3,steps,seconds", 0), 0u)
            << levels;
        EXPECT_NE(levels.find("\nAB_BonusLevelProgress,2,yes,4,"), std::string::npos) << levels;
        for (const char* plot : {"winrate-AB_BonusLevelProgress.png", "score-AB_BonusLevelProgress.png",
                                 "duration-AB_BonusLevelProgress.png"})
            EXPECT_EQ(ReadFile(dir / plot).substr(1, 3), "PNG") << plot;
        // Each run starts where a player of its level stands: one game started per level before it.
        for (const int level : {3, 4})
            for (const int seed : {1, 2}) {
                // A level 3 run should hold 2 earlier games plus its own, so 3. The fallback of -1
                // makes a missing value fail.
                SettingsStore store(dir / "runs" / "AB_BonusLevelProgress" /
                                    ("level" + std::to_string(level) + "-seed" + std::to_string(seed)) /
                                    "settings.db");
                EXPECT_EQ(store.GetInt("nbrPartie", -1), level) << level << " " << seed << ", and its own";
            }
        // The first pass stores its tables and the second compares with them. The plots are
        // checked for their PNG signature but not compared.
        if (first.empty())
            first = levels + summary + bands;
        else
            EXPECT_EQ(levels + summary + bands, first); // same seeds, same levels
    }
    // A failed ASSERT returns before this, which leaves the output on disk.
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace bc
