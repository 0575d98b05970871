#include "player/FSSpeedUp.h"

#include "core/CohortNames.h"
#include "platform/physics/Layers.h"
#include "platform/ui/UIRect.h"
#include "support/InGameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bc {
namespace {

using test::InGameFixture;
using test::InGameFixtureOptions;

/// The in-game display with its speed-up button, on a picture with a finger, in a cohort.
struct SpeedUpScene : InGameFixture {
    explicit SpeedUpScene(std::string cohort = CohortNames::SpeedUpButton)
        : InGameFixture(Options(std::move(cohort)))
    {
        Frame();
        speedUp = view->FsSpeedUpButton.Get();
    }
    static InGameFixtureOptions Options(std::string cohort)
    {
        InGameFixtureOptions o = InGameFixtureOptions::WithPicture();
        o.cohort = std::move(cohort);
        return o;
    }
    /// Coarse frames: the countdowns run for seconds.
    void Wait(double seconds) { RunFor(seconds, 0.05f); }
    [[nodiscard]] bool Shown() const { return speedUp->IsButtonShown(); }
    [[nodiscard]] float Scale() { return engine.time().timeScale(); }
    /// Shows the button the way play does: a countdown that runs out.
    void CountDown()
    {
        speedUp->StartTimer(10);
        Wait(10.1);
    }
    /// A finger taps the middle of the button.
    void Tap()
    {
        const UIRect& r = *speedUp->m_Button->GetComponent<UIRect>();
        const Vec2 at = r.localToScreen().Apply(r.rect().center());
        input->InjectPointer(PointerAction::Press, at);
        Frame();
        input->InjectPointer(PointerAction::Lift, at);
        Frame();
    }
    FSSpeedUp* speedUp = nullptr;
};

TEST(FSSpeedUp, TheInGameDisplayHoldsTheButtonHiddenUntilACountdownEnds)
{
    SpeedUpScene s;
    ASSERT_NE(s.speedUp, nullptr);
    ASSERT_NE(s.speedUp->m_Button.Get(), nullptr);
    EXPECT_FALSE(s.Shown());
    s.view->Show();
    s.speedUp->StartTimer(10);
    s.Wait(9.9);
    EXPECT_FALSE(s.Shown());
    s.Wait(0.2);
    EXPECT_TRUE(s.Shown());
    EXPECT_FALSE(s.speedUp->m_IsInit) << "the countdown is over";
}

TEST(FSSpeedUp, OnlyItsCohortEverSeesTheButton)
{
    for (const char* cohort : {"", CohortNames::PreviousVersion_1_6, CohortNames::BonusLevelProgress}) {
        SCOPED_TRACE(cohort);
        SpeedUpScene s(cohort);
        s.CountDown();
        EXPECT_FALSE(s.speedUp->m_IsInit);
        EXPECT_FALSE(s.Shown());
    }
}

TEST(FSSpeedUp, ASecondReleaseDuringTheCountdownDoesNotPutItOff)
{
    SpeedUpScene s;
    s.speedUp->StartTimer(10);
    s.Wait(5);
    s.speedUp->StartTimer(10);
    s.Wait(5.1);
    EXPECT_TRUE(s.Shown());
}

TEST(FSSpeedUp, NeverShownWhileTheGameRunsFaster)
{
    SpeedUpScene s;
    // The countdown ends during a fever: the button stays hidden, and the countdown is spent.
    s.engine.time().setTimeScale(3);
    s.speedUp->StartTimer(10);
    s.Wait(3.4); // 10.2 s of game time
    EXPECT_FALSE(s.speedUp->m_IsInit);
    EXPECT_FALSE(s.Shown());
    s.engine.time().setTimeScale(1);
    s.Wait(1);
    EXPECT_FALSE(s.Shown());

    // Shown at the normal speed, it goes as soon as something else speeds the game up.
    s.CountDown();
    ASSERT_TRUE(s.Shown());
    s.engine.time().setTimeScale(3);
    s.Frame();
    EXPECT_FALSE(s.Shown());
}

TEST(FSSpeedUp, ATapRunsTheGameThreeTimesFasterUntilTheStepEnds)
{
    SpeedUpScene s;
    s.view->Show();
    s.CountDown();
    ASSERT_TRUE(s.Shown());
    s.Tap();
    EXPECT_FLOAT_EQ(s.Scale(), 3);
    EXPECT_FALSE(s.Shown());
    const double before = s.engine.time().time();
    s.Wait(1);
    EXPECT_NEAR(s.engine.time().time() - before, 3.0, 0.06);
    s.game->m_CurrentStep = 0;
    s.game->StepCompleted();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    // Hidden, it takes no tap.
    s.Tap();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
}

TEST(FSSpeedUp, TheStepsEndAWinAndALossStopAndHideItTheDisplayShowingHidesIt)
{
    struct Case {
        const char* what;
        std::function<void(SpeedUpScene&)> happen;
        bool stopsCountdown;
    };
    const Case cases[] = {
        {"step completed", [](SpeedUpScene& s) { s.game->OnStepCompleted.Invoke(); }, true},
        {"next step", [](SpeedUpScene& s) { s.game->OnNextStep.Invoke(); }, true},
        {"win", [](SpeedUpScene& s) { s.general->OnGameWin.Invoke(); }, true},
        {"loss", [](SpeedUpScene& s) { s.general->OnGameLose.Invoke(); }, true},
        {"display shown", [](SpeedUpScene& s) { s.view->Show(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpeedUpScene s;
        s.CountDown();
        ASSERT_TRUE(s.Shown());
        c.happen(s);
        EXPECT_FALSE(s.Shown());
        s.speedUp->StartTimer(10);
        s.Wait(5);
        c.happen(s);
        EXPECT_EQ(s.speedUp->m_IsInit, !c.stopsCountdown);
        s.Wait(5.5);
        EXPECT_EQ(s.Shown(), !c.stopsCountdown);
    }
}

TEST(FSSpeedUp, LeavingTheLevelSpedUpStartsTheNextOneAtNormalSpeed)
{
    SpeedUpScene s;
    s.CountDown();
    s.speedUp->OnButtonClicked();
    ASSERT_FLOAT_EQ(s.Scale(), 3);
    s.engine.Destroy(*s.interface); // what a reload does to it
    s.Frame();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
}

} // namespace
} // namespace bc
