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
    EXPECT_DOUBLE_EQ(Median({}), 0);
    EXPECT_DOUBLE_EQ(Median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);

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
    EXPECT_DOUBLE_EQ(s[0].winRate, 2.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[2], 1.0 / 3);
    EXPECT_DOUBLE_EQ(s[0].starShare[3], 0);
    EXPECT_DOUBLE_EQ(s[0].medianScore, 60);
    EXPECT_DOUBLE_EQ(s[0].maxScore, 130);
    EXPECT_DOUBLE_EQ(s[0].maxSeconds, 38);
    EXPECT_EQ(s[0].goal3, 200);
}

std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BalanceReport, TheBinaryWritesTheTablesAndPlotsTheSameWayTwice)
{
    const auto base = std::filesystem::temp_directory_path() / ("bc-balance-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::string first;
    for (const char* name : {"a", "b"}) {
        const auto dir = base / name;
        const std::string cmd = std::string(BALLCASCADE_BINARY) + " --balance " + dir.string() +
                                " --seeds 2 --levels 3-4 --cohort AB_BonusLevelProgress >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        const std::string levels = ReadFile(dir / "levels.csv");
        const std::string summary = ReadFile(dir / "summary.csv");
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
                SettingsStore store(dir / "runs" / "AB_BonusLevelProgress" /
                                    ("level" + std::to_string(level) + "-seed" + std::to_string(seed)) /
                                    "settings.db");
                EXPECT_EQ(store.GetInt("nbrPartie", -1), level) << level << " " << seed << ", and its own";
            }
        if (first.empty())
            first = levels + summary;
        else
            EXPECT_EQ(levels + summary, first); // same seeds, same levels
    }
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace bc
