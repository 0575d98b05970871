/*
 * Checks that a level number picks the right data, and that the levels built from it differ from
 * one another yet come out alike for the same seed. The first tests call the level choice, growth
 * and seed functions directly on small made-up data. The layout tests build a whole level in a
 * LevelTestScene, flatten it to one string and compare strings, so two levels count as equal when
 * their gates and wall count read the same. Builds compared this way each get a fresh scene and
 * seed Random just before the level is created.
 */
#include "levelgen/LevelVariety.h"
#include "gameplay/Operator.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace bc;
using namespace bc::test;

namespace {

// LevelIndex is the level at which an entry starts to apply; RegularFor searches by it.
std::shared_ptr<const LevelData> Entry(int index)
{
    auto d = PlainLevelData();
    d->LevelIndex = index;
    return d;
}

/// What a player sees of a built level: each gate's text and place, and the number of walls.
std::string Layout(LevelTestScene& scene)
{
    std::string s;
    for (Operator* o : scene.engine.FindObjectsOfType<Operator>()) {
        const Vec3 p = o->gameObject().transform().position();
        // Positions are cut to tenths toward zero, so x = -2.57 reads "-25"; gates that differ by
        // less can read alike.
        s += o->DisplayedText() + "@" + std::to_string(int(p.x * 10)) + "," + std::to_string(int(p.y * 10)) +
             ";";
    }
    // Walls add their count alone, so two levels that differ just in where the walls stand give
    // the same string.
    return s + "walls" + std::to_string(scene.Named("PatternWall").size());
}

std::string BuiltLayout(int level, uint64_t seed, const std::string& cohort = {})
{
    // Seeding follows the scene's construction, so a number drawn while the scene is set up cannot
    // shift those the level draws.
    LevelTestScene scene(cohort, level);
    Random::InitState(seed);
    scene.levelManager.CreateNewLevel();
    return Layout(scene);
}

} // namespace

TEST(LevelVariety, LevelsPastTheDesignedOnesReplayTheLaterSpan)
{
    // Past 60 the levels cycle through 31 to 60, as 31 + (level - 61) % 30: 75 gives 31 + 14 = 45,
    // and 1000 gives 31 + 939 % 30 = 40.
    const std::pair<int, int> cases[] = {{1, 1},   {30, 30}, {60, 60},  {61, 31},  {75, 45},
                                         {90, 60}, {91, 31}, {120, 60}, {121, 31}, {1000, 40}};
    for (auto [level, designed] : cases)
        EXPECT_EQ(LevelVariety::DesignedLevel(level), designed) << "level " << level;
}

TEST(LevelVariety, RegularForKeepsTheLastEntryStartedByThatLevel)
{
    const std::vector<std::shared_ptr<const LevelData>> list = {Entry(1), Entry(5), Entry(20)};
    // Pairs of level and index into the list. Level 19 still plays the entry started at 5, because
    // the next one starts at 20.
    const std::pair<int, int> cases[] = {{1, 0}, {4, 0}, {5, 1}, {19, 1}, {20, 2}, {500, 2}};
    for (auto [level, entry] : cases)
        EXPECT_EQ(LevelVariety::RegularFor(list, level), list[size_t(entry)]) << "level " << level;
    // A level before the first entry has no data, so the result is null and not the nearest entry.
    EXPECT_EQ(LevelVariety::RegularFor({Entry(3)}, 2), nullptr);
}

TEST(LevelVariety, ARecurringLevelTakesTheLargerAmountsAndStepsButKeepsItsMix)
{
    auto recurring = PlainLevelData(3);
    recurring->SubstractorList = {3, 5};
    recurring->BreakableWallList = {8};
    recurring->MysterySubstractorList = {9};
    recurring->MultiplicatorList = {2, 3};
    recurring->RatioVariousBifurcation = 0.9f;
    recurring->NbrMaxSubByStep = 1;

    auto later = PlainLevelData(4);
    later->NbrStep.Min = 3;
    later->SubstractorList = {10, 20};
    later->BreakableWallList = {15, 20};
    later->MysterySubstractorList = {4};
    later->MultiplicatorList = {2};
    later->NbrMaxSubByStep = 2;

    // Each amount list comes whole from one side: {10, 20} replaces {3, 5}, while {9} stays over
    // {4}.
    const auto grown = LevelVariety::Grown(recurring, *later);
    EXPECT_EQ(grown->SubstractorList, later->SubstractorList);
    EXPECT_EQ(grown->BreakableWallList, later->BreakableWallList);
    EXPECT_EQ(grown->MysterySubstractorList, recurring->MysterySubstractorList) << "its own are larger";
    EXPECT_EQ(grown->MultiplicatorList, recurring->MultiplicatorList);
    EXPECT_EQ(grown->RatioVariousBifurcation, recurring->RatioVariousBifurcation);
    EXPECT_EQ(grown->NbrMaxSubByStep, 2);
    EXPECT_EQ(grown->NbrStep.Min, 3);
    EXPECT_EQ(grown->NbrStep.Max, 4);
    EXPECT_EQ(recurring->SubstractorList, (std::vector<int>{3, 5})) << "the shared data is left alone";

    // Growing never shrinks: against data of one step, the recurring level keeps its own three.
    const auto early = LevelVariety::Grown(recurring, *PlainLevelData(1));
    EXPECT_EQ(early->SubstractorList, recurring->SubstractorList);
    EXPECT_EQ(early->NbrStep.Max, 3);
}

TEST(LevelVariety, TheLayoutSeedFollowsTheLevelAndTheDraw)
{
    std::set<uint64_t> seeds;
    for (int level = 1; level <= 500; ++level)
        seeds.insert(LevelVariety::LayoutSeed(12345, level));
    EXPECT_EQ(seeds.size(), 500u);
    EXPECT_EQ(LevelVariety::LayoutSeed(7, 10), LevelVariety::LayoutSeed(7, 10));
    EXPECT_NE(LevelVariety::LayoutSeed(7, 10), LevelVariety::LayoutSeed(8, 10));
}

TEST(LevelVariety, NoTwoOfTheFirstSixtyLevelsShareALayoutForOneSeed)
{
    for (uint64_t seed : {1u, 2u}) {
        std::map<std::string, int> seen;
        for (int level = 1; level <= LevelVariety::kLastDesignedLevel; ++level) {
            // emplace leaves an existing entry as it is, so on a repeat it->second names the
            // earlier level with that layout.
            const auto [it, fresh] = seen.emplace(BuiltLayout(level, seed), level);
            EXPECT_TRUE(fresh) << "seed " << seed << ": level " << level << " repeats level " << it->second;
        }
    }
}

TEST(LevelVariety, LevelsPastSixtyAndTheRecurringOnesKeepChanging)
{
    // The same special data at levels 10, 20 and 40, the same replayed data at 61 and 31, and
    // levels far past the designed ones: all different for one seed, each the same twice.
    const int levels[] = {10, 20, 40, 31, 61, 91, 150, 151};
    std::map<std::string, int> seen;
    // By the cycle, 31, 61, 91 and 151 all play the data of level 31, and 150 that of 60, so the
    // difference among those four must come from the layout seed.
    for (int level : levels) {
        const std::string layout = BuiltLayout(level, 3);
        EXPECT_EQ(layout, BuiltLayout(level, 3)) << "level " << level;
        const auto [it, fresh] = seen.emplace(layout, level);
        EXPECT_TRUE(fresh) << "level " << level << " repeats level " << it->second;
    }
}

TEST(LevelVariety, ALevelPastSixtyPlaysTheDataOfItsDesignedLevel)
{
    // Level 73 replays level 43: 31 + (73 - 61) % 30 = 43.
    LevelTestScene scene({}, 73);
    const auto& regular = scene.levelManager.m_allPlayableLevel;
    const auto expected = LevelVariety::RegularFor(regular, 43);
    // If 43 and 73 picked the same entry, the name check below would pass even without the replay.
    ASSERT_NE(expected, LevelVariety::RegularFor(regular, 73)) << "the content has entries past 43";
    scene.levelManager.CreateNewLevel();
    const auto& gen = static_cast<const LGS_Procedural&>(*scene.levelManager.m_LevelGenerationSystem);
    EXPECT_EQ(gen.m_levelData->Name, expected->Name);
}
