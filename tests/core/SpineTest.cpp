/*
 * Exercises the managers for game state, stars and money, plus the stored progression values,
 * without running a full level. Each test declares its own Engine first, then puts managers on it
 * as components and reaches them through the static Instance() lookups or through the reference
 * AddComponent returns. Settings and the registered modules belong to that engine, so values
 * written in one test are not expected in the next. Frames run only where a test calls Frame; the
 * other checks see what happens during the calls themselves.
 */
#include "core/CohortNames.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/NbrDePartie.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "player/FlightModeController.h"

#include <gtest/gtest.h>

using namespace bc;

namespace {

/// The desktop SDK with a fixed cohort.
struct FixedCohortSdk : DesktopPublishingSdk {
    // Options is static because it runs as a base constructor argument, before this object exists.
    // Engine::Current() is read here too, so an engine must already be alive.
    explicit FixedCohortSdk(std::string c) : DesktopPublishingSdk(Engine::Current(), Options(std::move(c))) {}
    static DesktopSdkOptions Options(std::string c)
    {
        DesktopSdkOptions o;
        o.cohort = std::move(c);
        return o;
    }
};

/// A gate that withholds every start, as the offline gate does.
struct ClosedGate : FlightModeController {};

// Takes the engine as its only argument so that it can be registered as a scene builder or called
// directly.
void BuildManagers(Engine& e)
{
    GameObject& m = e.CreateObject("Managers");
    m.AddComponent<GeneralManager>();
    m.AddComponent<StarManager>();
    m.AddComponent<MoneyManager>();
}

} // namespace

TEST(SingletonMB, ReloadFindsTheFreshManagerAndKeptObjectsSurvive)
{
    Engine engine;
    engine.RegisterScene("game_01", BuildManagers);
    engine.LoadSceneImmediate("game_01");
    GeneralManager* first = GeneralManager::Instance();
    ASSERT_NE(first, nullptr);
    GameObject& kept = engine.CreateObject("kept");
    kept.DontDestroyOnLoad();
    Ref<GameObject> keptRef(kept);
    // Once the scene is reloaded, the raw pointer `first` must not be dereferenced; this Ref can
    // still be tested and turns false.
    Ref<GeneralManager> firstRef(first);

    // Unlike LoadSceneImmediate above, this load is given a frame before the result is checked.
    engine.LoadScene("game_01");
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(firstRef) << "the old manager was destroyed with its scene";
    GeneralManager* second = GeneralManager::Instance();
    ASSERT_NE(second, nullptr);
    // A non-null pointer alone proves little, since a stale cached one would also be non-null.
    EXPECT_TRUE(Ref<GeneralManager>(second)) << "the instance found is alive";
    EXPECT_TRUE(keptRef);
}

TEST(SingletonMB, DuplicateWarnsAndMissingIsNone)
{
    Engine engine;
    // This empty result must not stick: the same call has to find a component added afterwards.
    EXPECT_EQ(StarManager::Instance(), nullptr);
    auto& a = engine.CreateObject("a").AddComponent<StarManager>();
    engine.CreateObject("b").AddComponent<StarManager>();
    // Capturing starts after both components exist, so the expected warning has to come from the
    // lookup, not from adding the duplicate.
    LogCapture cap;
    // A fresh engine means the cache from another test is dead: the lookup runs again.
    EXPECT_EQ(StarManager::Instance(), &a);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "Il y a plusieurs managers du meme type sur la scène : StarManager"));
}

TEST(GeneralManager, EntersMenuAtStartAndStartsThroughTheGate)
{
    Engine engine;
    BuildManagers(engine);
    GeneralManager* gm = GeneralManager::Instance();
    int menus = 0, starts = 0;
    // Both subscriptions precede the first frame, which enters the menu; a later subscriber would
    // miss that event.
    Connection c1 = gm->OnEnterMenu.Subscribe([&] { ++menus; });
    Connection c2 = gm->OnGameStart.Subscribe([&] { ++starts; });
    engine.Frame(1.0f / 60);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(gm->m_GameState, GameStateList::menu);
    gm->StartGame();
    EXPECT_EQ(gm->m_GameState, GameStateList::playing);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(NbrDePartie::Get(), 1);
}

TEST(GeneralManager, ShadowDistanceFollowsTheZoningCohort)
{
    struct Case {
        std::string cohort;
        float distance;
    };
    // Only the exact name counts: a longer name starting with it does not.
    const std::string longer = std::string(CohortNames::ZoningTheme) + "2";
    for (const Case& c : {Case{CohortNames::ZoningTheme, 70}, Case{longer, 20}, Case{"", 20}}) {
        Engine engine;
        // The SDK goes in before the managers because the distance is checked right after they are
        // built, with no frame in between.
        engine.AddModuleAs<PublishingSdk, FixedCohortSdk>(c.cohort);
        BuildManagers(engine);
        EXPECT_EQ(engine.shadowDistance, c.distance) << c.cohort;
    }
}

TEST(Progression, FreshInstallValues)
{
    Engine engine;
    BuildManagers(engine);
    SettingsStore& s = engine.settings();
    // Must come before Level(), whose first read writes the key.
    EXPECT_FALSE(s.HasKey("level"));
    EXPECT_EQ(Progression::Level(), 1);
    // The fallback 0 differs from the expected 1, so a missing key cannot pass.
    EXPECT_EQ(s.GetInt("level", 0), 1) << "the first read stores the default";
    EXPECT_EQ(StarManager::Instance()->CumulatedStars(), 0);
    EXPECT_EQ(MoneyManager::Instance()->Money(), 0);
    EXPECT_EQ(MoneyManager::Instance()->CumulatedMoney(), 0);
    EXPECT_EQ(NbrDePartie::Get(), 0);
    GeneralManager::Instance()->LevelUp();
    EXPECT_EQ(Progression::Level(), 2);
}

TEST(Progression, LevelsPerWorld)
{
    Engine engine;
    // The samples gain one level per two worlds, from 5 at world 1 to 8 at world 7; world 12 shows
    // the count staying at 8.
    const std::pair<int, int> cases[] = {{1, 5}, {3, 6}, {5, 7}, {7, 8}, {12, 8}};
    for (auto [world, levels] : cases) {
        Progression::SetWorld(world);
        EXPECT_EQ(Progression::NbrLevelInThisWorld(), levels) << "world " << world;
    }
}

TEST(StarManager, SameValueWritesButRaisesNothingAndAChangeIsRaisedWithTheNewTotal)
{
    Engine engine;
    auto& stars = engine.CreateObject("s").AddComponent<StarManager>();
    int raised = 0, seenDuringEvent = -1;
    Connection c = stars.OnStarCollected.Subscribe([&] {
        ++raised;
        seenDuringEvent = stars.CumulatedStars();
    });
    // A fresh total is already 0, so this is the unchanged case: the key gets stored, yet no event
    // fires.
    stars.SetStar(0);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(engine.settings().HasKey("cumulatedstars"));
    stars.AddStar(3);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenDuringEvent, 3) << "subscribers see the new total during the event";
    EXPECT_EQ(engine.settings().GetInt("cumulatedstars"), 3);
}

TEST(MoneyManager, CumulatedMoneyOnlyGrowsWithIncreases)
{
    Engine engine;
    auto& money = engine.CreateObject("m").AddComponent<MoneyManager>();
    // Neither amount set below is -1, so a value still at -1 means its event never fired.
    int displayed = -1, changed = -1;
    Connection c1 = money.OnDisplayMoneyChanged.Subscribe([&](int v) { displayed = v; });
    Connection c2 = money.OnMoneyChanged.Subscribe([&](int v) { changed = v; });
    // The second argument decides the display event: false here leaves `displayed` at -1, while
    // true in the next call delivers 40.
    money.SetMoney(100, false, true);
    EXPECT_EQ(money.CumulatedMoney(), 100);
    EXPECT_EQ(changed, 100);
    EXPECT_EQ(displayed, -1);
    // Going from 100 to 40 is a drop of 60, which is not subtracted from the cumulated 100.
    money.SetMoney(40, true, true);
    EXPECT_EQ(money.CumulatedMoney(), 100) << "a lower value leaves the total unchanged";
    EXPECT_EQ(displayed, 40);
    EXPECT_EQ(MoneyManager::GetMoneySymbol(), "<sprite=\"coin\" index=0 color=FFCC00 >");
}
