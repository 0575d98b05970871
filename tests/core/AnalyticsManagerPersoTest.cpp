/*
 * Sends events through the static analytics calls and reads back what the desktop SDK object
 * recorded. The calls are not handed the SDK; the fixture adds it to its engine beforehand, and
 * each test starts with a new engine and an empty record. Most checks look at the newest event, so
 * they have to come before the next call that sends one. Progression and the score are static
 * state outside the engine, which the last test sets for itself.
 */
#include "core/AnalyticsManagerPerso.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class AnalyticsManagerPersoTest : public ::testing::Test {
protected:
    // Declared before the SDK reference because that reference is initialised from it.
    Engine engine;
    DesktopPublishingSdk& sdk = test::AddSdk(engine);

    // Needs at least one recorded event, as there is no last element in an empty list.
    const AnalyticsEvent& Last() const { return sdk.Events().back(); }
};

TEST_F(AnalyticsManagerPersoTest, StandardGameEventsCarryTheLevelAsDecimalText)
{
    AnalyticsManagerPerso::startGame(12);
    EXPECT_EQ(Last().kind, AnalyticsEventKind::GameStarted);
    EXPECT_EQ(Last().level, "12");
    EXPECT_TRUE(Last().properties.empty());
    EXPECT_EQ(sdk.GetGameCount(), 1);

    // The level comes first and the score second. A score of 0 is still reported as a value.
    AnalyticsManagerPerso::gameOver(7, 0);
    EXPECT_EQ(Last().kind, AnalyticsEventKind::GameFinished);
    EXPECT_EQ(Last().level, "7");
    EXPECT_EQ(Last().completed, false);
    EXPECT_EQ(Last().score, 0);
    EXPECT_TRUE(Last().properties.empty());

    AnalyticsManagerPerso::levelPassed(120, 230, "Pachinko");
    EXPECT_EQ(Last().completed, true);
    EXPECT_EQ(Last().score, 230);
    EXPECT_EQ(Last().level, "120");
    EXPECT_EQ(Last().properties, (AnalyticsProperties{{"ending_type", std::string("Pachinko")}}));
    // With no ending passed and no LevelManager in the engine, the ending is reported as Normal.
    AnalyticsManagerPerso::levelPassed(3, 60);
    EXPECT_EQ(Last().properties, (AnalyticsProperties{{"ending_type", std::string("Normal")}}));
    EXPECT_EQ(sdk.GetGameCount(), 1) << "only game-started events count games";
}

TEST_F(AnalyticsManagerPersoTest, LevelPassedReportsTheEndingOfTheLevelBeingPlayed)
{
    // The call below passes no ending either, so the reported one can only come from this
    // component.
    engine.CreateObject("levels").AddComponent<LevelManager>().EndingType = "Pachinko";
    AnalyticsManagerPerso::levelPassed(4, 150);
    EXPECT_EQ(Last().properties, (AnalyticsProperties{{"ending_type", std::string("Pachinko")}}));
}

TEST_F(AnalyticsManagerPersoTest, RankEventsAreBareCustomEventsToTheDefaultBackEnds)
{
    AnalyticsManagerPerso::Top5000Reached();
    AnalyticsManagerPerso::Top2500Reached();
    AnalyticsManagerPerso::TopOneReached();
    AnalyticsManagerPerso::MaxInTheTopReached();
    const std::vector<std::string> names{"Top5000Reached", "Top2500Reached", "TopOneReached",
                                         "MaxInTheTopReached"};
    // Must hold before the loop, which indexes the events by the position of each name.
    ASSERT_EQ(sdk.Events().size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const AnalyticsEvent& e = sdk.Events()[i];
        EXPECT_EQ(e.kind, AnalyticsEventKind::Custom);
        EXPECT_EQ(e.name, names[i]);
        EXPECT_TRUE(e.properties.empty());
        EXPECT_TRUE(e.eventType.empty());
        EXPECT_EQ(e.providers, AllAnalyticsProviders());
    }
}

TEST_F(AnalyticsManagerPersoTest, SkinSelectGoesToTheProvidersInTheirOrder)
{
    // Comparing vectors also checks the order, not just which providers are present.
    EXPECT_EQ(AnalyticsManagerPerso::Providers,
              (std::vector<AnalyticsProvider>{AnalyticsProvider::External2, AnalyticsProvider::External1,
                                              AnalyticsProvider::SdkOwn}));
    // The ball pair comes before the cup pair, and in each the current skin precedes the previous
    // one. Four different roles share one type, so a swap would compile and show only in the
    // properties below.
    AnalyticsManagerPerso::SkinChanged("Lava", "Default", "Gold Cup", "Default");
    EXPECT_EQ(Last().name, "skin_select");
    EXPECT_EQ(Last().eventType, "custom");
    EXPECT_EQ(Last().providers, AnalyticsManagerPerso::Providers);
    EXPECT_EQ(Last().properties, (AnalyticsProperties{{"current_ball", std::string("Lava")},
                                                      {"previous_ball", std::string("Default")},
                                                      {"current_cup", std::string("Gold Cup")},
                                                      {"previous_cup", std::string("Default")}}));
}

TEST_F(AnalyticsManagerPersoTest, ALossReportsTheScoreReachedSoFar)
{
    Progression::SetLevel(4);
    auto& gm = engine.CreateObject("Managers").AddComponent<GeneralManager>();
    engine.Frame(test::kFrame);
    gm.StartGame();
    GameManager::Score = 37; // what the final bucket and the reduced balls made of the level
    gm.GameLose();
    // The score is static and would carry over into later tests. The event already holds its own
    // copy, so the reset can come before the checks.
    GameManager::Score = 0;
    EXPECT_EQ(Last().kind, AnalyticsEventKind::GameFinished);
    EXPECT_EQ(Last().completed, false);
    EXPECT_EQ(Last().score, 37);
    // The level was not passed to the losing call; it comes from the stored progression set at the
    // top.
    EXPECT_EQ(Last().level, "4");
}

} // namespace
} // namespace bc
