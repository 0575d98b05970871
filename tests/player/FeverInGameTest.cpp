// The fever gauge and the speed-up button in the game scene as the application builds it.
#include "core/CohortNames.h"
#include "core/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "player/BallBucket.h"
#include "player/FSSpeedUp.h"
#include "player/FeverEndingManager.h"
#include "player/PlayerController.h"
#include "support/AppRun.h"
#include "support/GameSceneFixture.h"
#include "views/FeverEndingView.h"
#include "views/InGameView.h"
#include "views/MainMenuView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bc {
namespace {

using test::GameSceneFixture;
using test::GameSceneOptions;

struct ScreenBox {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    void Add(Vec2 p)
    {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    [[nodiscard]] bool Overlaps(const ScreenBox& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    [[nodiscard]] Vec2 Centre() const { return (min + max) * 0.5f; }
};

ScreenBox BoxOf(const GameObject& o)
{
    ScreenBox box;
    const UIRect& r = *o.GetComponent<UIRect>();
    const Affine2 toScreen = r.localToScreen();
    const UILocalRect& l = r.rect();
    for (Vec2 corner : {l.min(), l.max(), Vec2{l.x, l.y + l.height}, Vec2{l.x + l.width, l.y}})
        box.Add(toScreen.Apply(corner));
    return box;
}

/// The game started from the menu by a tap on play, its first step under the finger.
struct StartedGame : GameSceneFixture {
    explicit StartedGame(GameSceneOptions o = {}) : GameSceneFixture(std::move(o))
    {
        EXPECT_TRUE(Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
        EXPECT_TRUE(RunUntil(
            [&] {
                const PlayerController* pc = PlayerController::Instance();
                return General().m_GameState == GameStateList::playing && pc && pc->m_CanMove &&
                       pc->m_BallBucketControlled.Get();
            },
            10.0));
    }
};

TEST(FeverInGame, NeitherTheGaugeNorTheSpeedUpButtonLiesOverTheBucketsWay)
{
    StartedGame game;
    const PlayerController& pc = *PlayerController::Instance();
    const BallBucket& bucket = *pc.m_BallBucketControlled.Get();
    const Camera& camera = *Camera::main();
    FeverEndingView& fever = *FeverEndingView::Instance();
    const FSSpeedUp& speedUp = *InGameView::Instance()->FsSpeedUpButton.Get();
    fever.Show();
    speedUp.m_Button->SetActive(true);
    game.RunFor(0.3); // grown in
    // Laid out where the screen shows them (a headless run draws, and lays out, only for pictures).
    const Vec2 screen = game.engine.GetModule<Renderer>()->ScreenSize();
    fever.gameObject().GetComponentInParent<Canvas>()->Layout(screen);

    // The gauge with its title, and the button.
    ScreenBox gauge = BoxOf(*fever.m_JaugeTransform);
    for (const GameObject* child : fever.m_JaugeTransform->children()) {
        const ScreenBox part = BoxOf(*child);
        gauge.Add(part.min);
        gauge.Add(part.max);
    }
    const ScreenBox button = BoxOf(*speedUp.m_Button);
    // On the right of the screen, not at its top or bottom edge: clear of the bands of the display.
    for (const ScreenBox& b : {gauge, button}) {
        EXPECT_GT(b.min.x, screen.x * 0.5f);
        EXPECT_LE(b.max.x, screen.x);
        EXPECT_GT(b.min.y, screen.y * 0.2f);
        EXPECT_LT(b.max.y, screen.y * 0.95f);
    }
    // The cup (N3 spans x -0.5..0.5, y -1..0) at both ends of its range.
    const Transform& cup = bucket.m_N3->transform();
    const float x = bucket.BodyX();
    for (const float end : {pc.m_PosX_MinMax.x, pc.m_PosX_MinMax.y}) {
        SCOPED_TRACE(end);
        ScreenBox box;
        for (Vec3 corner : {Vec3{-0.5f, -1, 0}, Vec3{0.5f, -1, 0}, Vec3{-0.5f, 0, 0}, Vec3{0.5f, 0, 0}})
            box.Add(camera.WorldToScreen(cup.TransformPoint(corner) + Vec3{end - x, 0, 0}));
        EXPECT_FALSE(box.Overlaps(gauge));
        EXPECT_FALSE(box.Overlaps(button));
    }
    // A finger on the gauge is still on the level: the gauge takes no touch.
    EXPECT_TRUE(pc.IsOnLevel(gauge.Centre()));
    EXPECT_FALSE(pc.IsOnLevel(button.Centre()));
}

TEST(FeverInGame, EveryReleaseStartsTheButtonsCountdownInItsCohort)
{
    for (const char* cohort : {CohortNames::SpeedUpButton, ""}) {
        SCOPED_TRACE(cohort);
        GameSceneOptions o;
        o.cohort = cohort;
        StartedGame game(o);
        const FSSpeedUp& speedUp = *InGameView::Instance()->FsSpeedUpButton.Get();
        EXPECT_FALSE(speedUp.m_IsInit);
        const Vec2 screen = Camera::main()->ScreenSize();
        const Vec2 onLevel{screen.x * 0.5f, screen.y * 0.55f};
        ASSERT_TRUE(PlayerController::Instance()->IsOnLevel(onLevel));
        game.TapAt(onLevel);
        const bool inCohort = *cohort != '\0';
        EXPECT_EQ(speedUp.m_IsInit, inCohort);
        if (inCohort) {
            EXPECT_NEAR(speedUp.m_Timing - game.engine.time().time(), 10.0, 0.1);
        }
    }
}

// The built-in player, which presses what a person would, in the speed-up cohort: the button shows
// at some point of a level, it presses it, and the step runs three times faster until it ends.
// Seed 5 gives a level 10 whose steps outlast the button's 10 s countdown.
TEST(FeverInGame, TheBuiltInPlayerPressesTheSpeedUpButtonWhenItShows)
{
    test::AppRun app;
    Engine engine;
    AppOptions options;
    options.autoplay = true;
    options.levels = 1;
    options.cohort = CohortNames::SpeedUpButton;
    Random::InitState(5);
    // No fever: what speeds the game up here is the button.
    ASSERT_NO_FATAL_FAILURE(app.Start(engine, options, R"({"LaunchOpsTestsConfig": {"FeverEnding": false}})",
                                      [](Engine& e) { e.settings().SetInt("level", 10); }));
    bool shown = false, spedUp = false, spedUpAtOne = false;
    int spedUpStep = -2;
    auto watch = [&] {
        const GameManager* game = GameManager::Instance();
        const InGameView* view = InGameView::Instance();
        const FSSpeedUp* button = view ? view->FsSpeedUpButton.Get() : nullptr;
        if (!game || !button) return false;
        shown = shown || button->IsButtonShown();
        const float scale = engine.time().timeScale();
        if (scale == 3 && !spedUp) {
            spedUp = true;
            spedUpStep = game->m_CurrentStep;
        }
        // The step after the sped-up one starts at the normal speed.
        if (spedUp && game->m_CurrentStep > spedUpStep && scale == 1) spedUpAtOne = true;
        const GeneralManager* general = GeneralManager::Instance();
        return general &&
               (general->m_GameState == GameStateList::win || general->m_GameState == GameStateList::lose);
    };
    ASSERT_TRUE(test::RunUntil(engine, watch, 300.0));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(spedUp);
    EXPECT_TRUE(spedUpAtOne || spedUpStep == GameManager::Instance()->m_NbrStep - 1);
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the level's end puts the speed back";
}

} // namespace
} // namespace bc
