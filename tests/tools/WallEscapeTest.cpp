#include "tools/WallEscape.h"

#include <gtest/gtest.h>

#include <string>

namespace bc {
namespace {

std::string Listed(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += "\n  " + l;
    return out;
}

// The made-up levels only, at every tier and both time scales, with a few throws each: the full
// run (100,000 throws and more) is BM_WallEscape in ballcascade-bench.
WallEscapeOptions SmallRun()
{
    WallEscapeOptions o;
    o.assetsDir = BALLCASCADE_ASSETS_DIR;
    o.gameLevels = {};
    o.throwsPerLevel = 32;
    o.ballsPerDrag = 6;
    o.ballsPerStep = 4;
    o.dropSeconds = 2;
    return o;
}

TEST(WallEscapeTest, NoBallThrownDraggedOrPlayedEndsOnTheWrongSideOfAWall)
{
    const WallEscapeResult r = WallEscape(SmallRun()).Run();
    EXPECT_EQ(r.escaped, 0) << Listed(r.escapes);
    EXPECT_EQ(r.levelsBuilt, 9); // three made-up levels at three tiers
    EXPECT_EQ(r.throws, 9 * 2 * 32);
    // The throws reach the walls they aim at, the drags and the drops happen.
    EXPECT_GT(r.hits, r.throws * 8 / 10);
    EXPECT_GT(r.dragged, 0);
    EXPECT_GT(r.played, 9 * 2 * 3 * 4);
    for (const char* wall :
         {"Wall", "Glissiere", "BallBucket/WallLeft", "BallBucket/Bottom", "PatternWall/NCorps",
          "PatternWall/N1", "MultiplicatorOscillate/NCorps", "MultiplicatorMovable/NCorps", "WallPart",
          "PatchinkoPole", "FinalEnding/CupWall", "FinalEnding/Floor", "PachinkoEnding/FieldWall",
          "PachinkoEnding/Divider", "PitStop/Lid"})
        EXPECT_TRUE(r.shapesMet.contains(wall)) << wall;
}

// The same throws with balls that collide discretely: the run does see balls go through walls.
TEST(WallEscapeTest, DiscreteBallsDoEscape)
{
    WallEscapeOptions o = SmallRun();
    o.discreteBalls = true;
    o.ballsPerStep = 0;
    o.dropSeconds = 0;
    const WallEscapeResult r = WallEscape(o).Run();
    EXPECT_GT(r.escaped, r.throws / 50) << "of " << r.throws;
}

} // namespace
} // namespace bc
