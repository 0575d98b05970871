/*
 * Checks which level data a LevelManager picks for a level number, and what it announces when it
 * builds a level. The helpers fill a manager with named entries, set the level through Progression
 * and return the name of the chosen entry, so a failure reads as one short name against another.
 * The manager's lists have to be in place before its creation ends, because the regular entries
 * are sorted then. Cohort cases also need the SDK added before the manager is made.
 */
#include "core/CohortNames.h"
#include "platform/render/Camera.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

// The name is what the tests compare. The index is a starting level for a regular entry, but a
// period for an entry in the special list.
std::shared_ptr<const LevelData> Data(const char* name, int index)
{
    auto d = PlainLevelData();
    d->Name = name;
    d->LevelIndex = index;
    return d;
}

// The level has to be set before the question is asked, since the manager takes no level argument.
// A null answer becomes "none", so that it can be compared like a name.
std::string SelectedAt(LevelManager& manager, int level)
{
    Progression::SetLevel(level);
    const auto d = manager.CurrentLevelData();
    return d ? d->Name : "none";
}

/// Regular entries 20, 1, 5 (sorted at creation), special periods 10, 5, and the four singles.
void SetUpLists(LevelManager& manager)
{
    // Out of order on purpose: "r1" can only come to the front if creation really sorts the list.
    manager.m_allPlayableLevel = {Data("r20", 20), Data("r1", 1), Data("r5", 5)};
    manager.m_specialLevel = {Data("p10", 10), Data("p5", 5)};
    manager.m_specialLevel2 = Data("alternate", 1);
    manager.m_levelData = Data("single", 1);
    manager.m_bonusLevelData = Data("bonus", 1);
    manager.m_biggerLevelData = Data("wide", 1);
}

/// A manager whose lists are set like editor values, before its creation sorts them.
LevelManager& MakeManager(Engine& engine)
{
    LevelManager* manager = nullptr;
    engine.Build([&] {
        manager = &engine.CreateObject("LevelManager").AddComponent<LevelManager>();
        SetUpLists(*manager);
    });
    // The reference points at a component of an engine object, so the engine must outlive it.
    return *manager;
}

} // namespace

TEST(LevelManager, SelectsSpecialPeriodsThenRegularEntries)
{
    Engine engine;
    LevelManager* manager = &MakeManager(engine);
    ASSERT_EQ(manager->m_allPlayableLevel.front()->Name, "r1") << "sorted by LevelIndex at creation";
    // A special period wins over a regular entry, and the larger period over the smaller. Level 15
    // divides by 5 but not by 10 and gives p5; level 20 divides by both and gives p10, although
    // r20 starts there. Level 19 matches no period and falls to r5, the highest entry not above
    // it.
    const std::pair<int, const char*> cases[] = {
        {1, "r1"},  {4, "r1"},   {5, "p5"},   {7, "r5"},   {10, "p10"}, {15, "p5"},
        {19, "r5"}, {20, "p10"}, {21, "r20"}, {30, "p10"}, {33, "r20"},
    };
    for (const auto& [level, expected] : cases) {
        EXPECT_EQ(SelectedAt(*manager, level), expected) << "level " << level;
        // The index kept is the level asked for, not the LevelIndex of the entry found: level 7
        // selects r5 and still stores 7.
        EXPECT_EQ(manager->m_currentLevelIndex, level);
    }
}

TEST(LevelManager, RegularEntriesWithoutSpecials)
{
    Engine engine;
    LevelManager& manager = MakeManager(engine);
    // A period of 0 must match no level, so the loop below sees regular entries only, even at 5,
    // 10 and 20.
    manager.m_specialLevel = {Data("never", 0)};
    for (int level = 1; level <= 25; ++level)
        EXPECT_EQ(SelectedAt(manager, level), level < 5 ? "r1" : level < 20 ? "r5" : "r20") << level;
    manager.m_allPlayableLevel = {Data("late", 3)};
    EXPECT_EQ(SelectedAt(manager, 2), "none") << "no entry at or below the level number";
}

TEST(LevelManager, CohortsChooseTheirLevelData)
{
    struct Case {
        const char* cohort;
        std::vector<std::pair<int, const char*>> levels;
    };
    // With the first cohort the bonus data comes at 6 and 11 but not at 1, and period 10 still
    // holds. With the second, the alternate data replaces p5 at level 5 and returns at 7, while 3
    // stays regular. An unknown cohort selects as if there were none.
    const Case cases[] = {
        {CohortNames::BonusLevelProgress, {{1, "r1"}, {6, "bonus"}, {7, "r5"}, {11, "bonus"}, {10, "p10"}}},
        {CohortNames::BalancingMultValue1,
         {{1, "r1"}, {3, "r1"}, {4, "r1"}, {5, "alternate"}, {6, "r5"}, {7, "alternate"}}},
        {CohortNames::PreviousVersion_1_6, {{1, "single"}, {5, "single"}, {10, "single"}}},
        {"AB_SomethingElse", {{6, "r5"}, {5, "p5"}}},
    };
    for (const Case& c : cases) {
        Engine engine;
        DesktopSdkOptions sdk;
        sdk.cohort = c.cohort;
        // The cohort comes from the SDK, so it is added before the manager exists. Each case has
        // its own engine, which keeps one cohort from reaching the next.
        AddSdk(engine, sdk);
        LevelManager& manager = MakeManager(engine);
        for (const auto& [level, expected] : c.levels)
            EXPECT_EQ(SelectedAt(manager, level), expected) << c.cohort << " level " << level;
    }
}

TEST(LevelManager, CreateNewLevelBuildsAndAnnouncesTheLevel)
{
    LevelTestScene scene;
    int raised = 0;
    int steps = 0;
    Connection c = scene.levelManager.OnLevelCreated.Subscribe([&](const LevelInfo& info) {
        ++raised;
        steps = info.NumberOfStep;
    });
    scene.levelManager.CreateNewLevel();
    EXPECT_EQ(raised, 1);
    EXPECT_GE(steps, 1);
    // The announced step count, the manager's own record and the game's step list must agree; a
    // listener may rely on any of the three.
    EXPECT_EQ(scene.levelManager.CurrentLevelInfo().NumberOfStep, steps);
    EXPECT_EQ(scene.game->m_LevelStepList.size(), size_t(steps));
    EXPECT_TRUE(scene.levelManager.m_LevelGenerationSystem);
}

TEST(LevelManager, HalfScreenWidthFromTheCamera)
{
    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, -20, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 16; // 540×960 picture without a renderer: 9 units to either side
    auto& manager = engine.CreateObject("LevelManager").AddComponent<LevelManager>();
    // 16 * 540 / 960 is 9. The camera stands away from the origin, so a result that mixed in its
    // position would miss this.
    EXPECT_NEAR(manager.HalfScreenWidth(), 16.0f * 540 / 960, 1e-4f);
}
