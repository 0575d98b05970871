/*
 * Drives the debug options the way a tester would, by pressing and editing the entries they
 * register in the debug panel. The scene below adds the panel, the options object and two scene
 * handlers that only count their loads. Effects are then looked for where they end up: in the
 * SDK's cohort, the settings store, the game manager's fields or the load counts. Scene loads are
 * checked after a frame has run.
 */
#include "core/DebugOptions.h"

#include "core/CohortNames.h"
#include "core/DebugFunction.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "platform/debug/DebugPanel.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// Gives the SDK the same cohort list that the options index into, so a cohort picked there is one
// the SDK has been told of.
test::TestSceneOptions WithSdk()
{
    test::TestSceneOptions o;
    o.sdk = test::HeadlessSdkOptions();
    o.sdk->cohortNames.assign(CohortNames::All.begin(), CohortNames::All.end());
    return o;
}

// The options object on its kept object, with the panel's registry (no window), and scenes that
// count their loads.
struct OptionsScene : test::TestScene {
    explicit OptionsScene(bool withPanel = true) : TestScene(WithSdk())
    {
        // The panel is added before the options object, which registers its entries with it.
        // Without a panel the pointer stays null.
        if (withPanel) panel = &engine.AddModule<DebugPanel>(engine, nullptr);
        engine.RegisterScene("launcher_01", [this](Engine&) { ++launcherLoads; });
        engine.RegisterScene("game_01", [this](Engine&) { ++gameLoads; });
        test::TestSceneManagers managers;
        managers.game = true;
        AddManagers(managers, [&] {
            GameObject& tools = engine.CreateObject("DebugTools");
            // The options must survive the scene loads that they trigger, since the tests go on
            // using them afterwards.
            tools.DontDestroyOnLoad();
            tools.AddComponent<DebugFunction>();
            options = &tools.AddComponent<DebugOptions>();
        });
    }
    // Looks an entry up by its label within the options' section. It can be used only in a scene
    // built with the panel.
    const DebugEntry& Entry(const char* label) const
    {
        const DebugEntry* e = panel->Find(DebugOptions::kSection, label);
        EXPECT_NE(e, nullptr) << label;
        return *e;
    }
    DebugPanel* panel = nullptr;
    DebugOptions* options = nullptr;
    int launcherLoads = 0, gameLoads = 0;
};

TEST(DebugOptions, StartsAtIndexZeroAndNoCohortAndTheIndexPicksTheCohort)
{
    OptionsScene scene(false);
    EXPECT_EQ(scene.options->ABTestIndex(), 0);
    EXPECT_EQ(scene.options->CurrentCohort(), "");
    struct Case {
        int index;
        const char* cohort;
    };
    // The cases run in order on one object, so each starts from the cohort the previous one left.
    // The last valid index picks the last cohort; the two invalid ones after it are stored as the
    // index but leave that cohort in place, until index 0 picks again.
    const Case cases[] = {
        {2, CohortNames::All[2]},
        {int(CohortNames::All.size()) - 1, CohortNames::All.back()},
        {int(CohortNames::All.size()), CohortNames::All.back()}, // past the list: kept as it was
        {-1, CohortNames::All.back()},
        {0, CohortNames::All[0]},
    };
    for (const Case& c : cases) {
        scene.options->SetABTestIndex(c.index);
        EXPECT_EQ(scene.options->ABTestIndex(), c.index);
        EXPECT_EQ(scene.options->CurrentCohort(), c.cohort) << "index " << c.index;
    }
    EXPECT_EQ(scene.engine.GetModule<DebugPanel>(), nullptr) << "no panel: nothing to register with";
}

TEST(DebugOptions, ApplyCohortPutsThePlayerInItAndRestartsOnlyWhenThereIsOne)
{
    OptionsScene scene;
    scene.Entry("ApplyCohort").press();
    // A frame is run before counting, so that a restart which was merely requested would show up.
    scene.Frame();
    EXPECT_EQ(scene.launcherLoads, 0) << "no cohort chosen";
    EXPECT_EQ(scene.sdk->GetCohort(), "");

    // Setting the index fills in the cohort name, and the text edit that follows replaces it. What
    // gets applied is the text, not the cohort at index 4.
    scene.Entry("ABTestIndex").setInt(4);
    EXPECT_EQ(scene.Entry("CurrentCohort").getText(), CohortNames::All[4]);
    scene.Entry("CurrentCohort").setText(CohortNames::NoHand);
    scene.Entry("ApplyCohort").press();
    EXPECT_EQ(scene.sdk->GetCohort(), CohortNames::NoHand);
    // This entry shows the cohort the SDK holds, while CurrentCohort shows the one chosen in the
    // options.
    EXPECT_EQ(scene.Entry("Cohort now").getText(), CohortNames::NoHand);
    scene.Frame();
    EXPECT_EQ(scene.launcherLoads, 1);
    EXPECT_EQ(scene.engine.settings().GetString("sdk.cohort"), CohortNames::NoHand)
        << "remembered by the SDK";

    // This goes to the launcher scene too, hence the second load, without needing a cohort to be
    // applied again.
    scene.Entry("RecreatLevel").press();
    scene.Frame();
    EXPECT_EQ(scene.launcherLoads, 2);
    EXPECT_EQ(scene.options->CurrentCohort(), CohortNames::NoHand) << "the options object is kept";
}

TEST(DebugOptions, PlayingALevelStoresItAndBuildsTheGameSceneAgain)
{
    OptionsScene scene;
    const DebugEntry& level = scene.Entry("Level to play");
    // The entry's upper limit follows the highest level that progression allows.
    EXPECT_EQ(level.intMax, Progression::c_MaxLevel);
    level.setInt(17);
    EXPECT_EQ(Progression::Level(), 1) << "only chosen so far";
    scene.Entry("Play that level").press();
    EXPECT_EQ(Progression::Level(), 17);
    scene.Frame();
    // The count starts at zero although a game manager is already there, because the fixture built
    // it directly and not by loading the scene.
    EXPECT_EQ(scene.gameLoads, 1);
}

TEST(DebugOptions, TuningValuesGoThroughTheStoreToTheLevelControllersHook)
{
    OptionsScene scene;
    GameManager& game = *scene.game;
    // Set to a known value so that the fallback can be told apart from a stored one.
    game.m_NbrStep = 3;
    EXPECT_EQ(scene.Entry(SettingsKeys::DebugNbrStep).getInt(), 3) << "nothing stored: the current value";
    scene.Entry(SettingsKeys::DebugNbrStep).setInt(6);
    scene.Entry(SettingsKeys::DebugGoalRatioStar1).setFloat(0.4f);
    // A ratio of 150 has to arrive unchanged further down, so the values are not held to the range
    // 0 to 1.
    scene.Entry(SettingsKeys::DebugGoalRatioStar3).setFloat(150);
    scene.Entry(SettingsKeys::DebugVitesseOscilatte).setFloat(4.5f);
    EXPECT_EQ(game.m_NbrStep, 3) << "stored only";
    EXPECT_EQ(scene.engine.settings().GetInt(SettingsKeys::DebugNbrStep), 6);
    // Read before the load. No value was stored for the second star, so the load must leave this
    // one alone.
    const float ratio2 = game.m_GoalRatioStar2;
    // Up to here the edits are only in the store. Pressing this copies the stored values into the
    // game manager.
    scene.Entry("LoadSROption").press();
    EXPECT_EQ(game.m_NbrStep, 6);
    EXPECT_FLOAT_EQ(game.m_GoalRatioStar1, 0.4f);
    EXPECT_FLOAT_EQ(game.m_GoalRatioStar2, ratio2) << "a key not stored keeps the value";
    EXPECT_FLOAT_EQ(game.m_GoalRatioStar3, 150);
    EXPECT_FLOAT_EQ(game.m_VitesseOscilatte, 4.5f);
}

TEST(DebugOptions, ClearDataFromThePanelAndTheSectionGoesWithTheObject)
{
    OptionsScene scene;
    scene.engine.settings().SetInt(SettingsKeys::Level, 9);
    scene.Entry("ClearData").press();
    EXPECT_FALSE(scene.engine.settings().HasKey(SettingsKeys::Level));
    // From here on the scene's options pointer must not be used. The section is looked up after a
    // frame, once the object has gone.
    scene.engine.Destroy(scene.options->gameObject());
    scene.Frame();
    EXPECT_EQ(scene.panel->FindSection(DebugOptions::kSection), nullptr);
}

} // namespace
} // namespace bc
