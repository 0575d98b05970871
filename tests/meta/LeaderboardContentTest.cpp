/*
 * Checks the leaderboard's JSON content in two ways: the shipped file is loaded from the assets
 * and held to minimum standards, and a small text built by Variant is parsed to pin down the
 * rules. A result carries either the content or an error text, so the tests look at the content
 * pointer before they read anything through it. The refusal cases each change one piece of the
 * valid text and expect an error that names the place.
 */
#include "meta/LeaderboardContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

using namespace bc;

namespace {

LeaderboardContentResult Shipped()
{
    return LoadLeaderboardContent(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "leaderboard.json");
}

/// A small valid file, with `replace` put in place of `what` (which must be in it).
std::string Variant(const std::string& what = {}, const std::string& replace = {})
{
    std::string text = R"({
  "progression": {
    "default": {"cumulatedScoreToBeOne": 1000, "firstLowestRank": 500, "curve": [[0, 500], [400, 100], [1000, 1]]},
    "AB_LeaderboardBalancing": {"cumulatedScoreToBeOne": 500, "firstLowestRank": 300, "curve": [[0, 300], [500, 1]]}
  },
  "milestones": [400, 100, 10],
  "rowColors": ["#FF8A65", "#4DD0E1"],
  "inTheTop": {"bestScore": 420, "seuilScore": 15, "needleDegrees": [80, -80]},
  "flags": {"FR": {"stripes": "vertical", "colors": ["#0055A4", "#FFFFFF", "#EF4135"]},
            "JP": {"colors": ["#FFFFFF"], "parts": [{"shape": "circle", "color": "#BC002D", "w": 0.4, "h": 0.6}]}},
  "players": [["Lucas", "FR"], ["Haruto", "JP"]]
})";
    if (!what.empty()) {
        // Only the first match is replaced. The text "colors": ["#FFFFFF"] therefore lands on JP,
        // since FR's list starts with another colour.
        const size_t at = text.find(what);
        // ASSERT can't be used in a function that returns a value, so the failure is recorded and
        // the check below keeps replace from throwing at npos.
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), replace);
    }
    return text;
}

} // namespace

TEST(LeaderboardContent, TheShippedBoardHasEnoughDistinctNamesFromManyCountriesEachWithAFlag)
{
    const LeaderboardContentResult r = Shipped();
    ASSERT_NE(r.content, nullptr) << r.error;
    const PseudoPool& pool = r.content->pseudos;
    EXPECT_GE(pool._strings.size(), 500u);
    // Names and countries are two lists matched by index, so they must be equally long.
    ASSERT_EQ(pool._countries.size(), pool._strings.size());
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    const std::set<std::string> names(pool._strings.begin(), pool._strings.end());
    EXPECT_EQ(names.size(), pool._strings.size()) << "a name is listed twice";
    const std::set<std::string> countries(pool._countries.begin(), pool._countries.end());
    EXPECT_GE(countries.size(), 40u);
    for (const std::string& country : countries)
        EXPECT_TRUE(r.content->flags.contains(country)) << country;
    // Both curves reach rank 1 and the milestones run largest first (checked at load).
    EXPECT_FLOAT_EQ(r.content->progression.m_ProgressionCurve.Evaluate(
                        float(r.content->progression.m_CumulatedScoreToBeOne)),
                    1.0f);
    // Different totals for rank 1 show that the second progression is not just a copy of the
    // default.
    EXPECT_NE(r.content->progression.m_CumulatedScoreToBeOne,
              r.content->progressionBalancing.m_CumulatedScoreToBeOne);
    EXPECT_FALSE(r.content->rankToCelebrate.empty());
}

TEST(LeaderboardContent, ACurveIsJoinedByStraightLines)
{
    const LeaderboardContentResult r = ParseLeaderboardContent(Variant(), "board.json");
    ASSERT_NE(r.content, nullptr) << r.error;
    const AnimationCurve& curve = r.content->progression.m_ProgressionCurve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 500);
    EXPECT_FLOAT_EQ(curve.Evaluate(200), 300); // half way from (0, 500) to (400, 100)
    // Half way from (400, 100) to (1000, 1): (100 + 1) / 2 = 50.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(700), 50.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1000), 1);
    EXPECT_EQ(r.content->pseudos.CountryOf("Haruto"), "JP");
    EXPECT_EQ(r.content->flags.at("JP").parts.size(), 1u);
}

TEST(LeaderboardContent, BrokenContentIsRefusedNamingTheField)
{
    struct Case {
        std::string what, replace, field;
    };
    // The indexes in a field count from 0: curve[1][1] is the rank of the second point. The curve
    // cases break one rule each: 600 rises above the 500 before it, 900 stops short of the 1000
    // points needed for rank 1, and 10 doesn't start at score 0. Milestones must fall and stay
    // above 0, names must not repeat, and KR has no entry in the flags.
    const Case cases[] = {
        {R"("bestScore": 420)", R"("bestScore": 0)", "inTheTop.bestScore"},
        {R"("bestScore": 420)", R"("bestScore": -5)", "inTheTop.bestScore"},
        {R"([400, 100], [1000, 1])", R"([400, 600], [1000, 1])", "progression.default.curve[1][1]"},
        {R"([400, 100], [1000, 1])", R"([400, 100], [900, 1])", "progression.default.curve[2]"},
        {R"([[0, 300], [500, 1]])", R"([[10, 300], [500, 1]])", "AB_LeaderboardBalancing.curve[0][0]"},
        {R"([400, 100, 10])", R"([100, 400, 10])", "milestones[1]"},
        {R"([400, 100, 10])", R"([400, 0])", "milestones[1]"},
        {R"(["Haruto", "JP"])", R"(["Lucas", "JP"])", "players[1][0]"},
        {R"(["Haruto", "JP"])", R"(["Haruto", "KR"])", "players[1][1]"},
        {R"(["Haruto", "JP"])", R"(["H", "JP"])", "players[1][0]"},
        {R"("rowColors": ["#FF8A65", "#4DD0E1"])", R"("rowColors": [])", "rowColors"},
        {R"("#4DD0E1")", R"("teal")", "rowColors[1]"},
        {R"("shape": "circle")", R"("shape": "maple")", "flags.JP.parts[0].shape"},
        {R"("w": 0.4)", R"("w": 0)", "flags.JP.parts[0]"},
        {R"("colors": ["#FFFFFF"])", R"("colors": ["#FFFFFF", "#000000"])", "flags.JP.colors"},
        {R"("inTheTop")", R"("inTheTopp")", "inTheTopp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replace);
        const LeaderboardContentResult r = ParseLeaderboardContent(Variant(c.what, c.replace), "board.json");
        EXPECT_EQ(r.content, nullptr);
        EXPECT_NE(r.error.find("board.json: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    }
    // Text that isn't complete JSON also comes back as a result without content.
    EXPECT_EQ(ParseLeaderboardContent("{", "board.json").content, nullptr);
}
