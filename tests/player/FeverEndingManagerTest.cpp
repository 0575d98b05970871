/*
 * Tests the fever ending: a gauge that appears after a number of catches in a step, fills with
 * further catches and, once full, runs the game at three times its speed. FeverScene builds the
 * managers, gauge and bucket, and feeds catch counts straight to the level controller, whose
 * effects are then read from the fever manager, the gauge view, the balls and the engine's time
 * scale. Switch, thresholds and stored settings must be in place before the first frame, because
 * they are read at start. The remaining tests cover what ends a fever and what prevents one.
 */
#include "player/FeverEndingManager.h"

#include "content/FeverTemplates.h"
#include "content/InGameTemplate.h"
#include "content/TemplatesBuckets.h"
#include "core/SettingsKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "player/BallBucket.h"
#include "support/PlayFixture.h"
#include "views/FeverEndingView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace bc {
namespace {

struct FeverOptions {
    bool feverSwitch = true;
    /// The player has had a fever before ("FeverAlreadyUsedOneTime" stored).
    bool hadFever = false;
    // In order: the catch that shows the gauge, the catch that starts a player's first fever, and
    // the one that starts later fevers.
    FeverThresholds thresholds{50, 100, 150};
};

/// A level's managers and ball pool with the fever ending, its gauge and a receiving bucket. The
/// receiving bucket's catch is told to the level controller directly.
class FeverScene : public test::PlayFixture {
public:
    explicit FeverScene(FeverOptions o = {})
    {
        // This switch is static and outlives the scene, so it is written every time, also when on;
        // otherwise a scene that turned it off would affect the next one.
        RemoteConfigLoader::LaunchOpsTests.FeverEnding = o.feverSwitch;
        if (o.hadFever) engine.settings().SetInt(SettingsKeys::FeverAlreadyUsedOneTime, 1);
        engine.Build([&] {
            engine.Instantiation(BuildInGameInterface);
            fever = &engine.CreateObject("FeverEndingManager").AddComponent<FeverEndingManager>();
            fever->SetThresholds(o.thresholds);
            fever->m_FxFever = BuildFeverFx;
            bucket = engine.Instantiation(BuildBallBucket, {2, -20, 0}).GetComponent<BallBucket>();
        });
        view = FeverEndingView::Instance();
        sound->SourceSound = &audio; // added after the scene's sound manager looked for it
        game->m_CurrentStep = 0;
        game->m_ReceivingBallBucket = bucket;
        Frame(); // the fever ending reads its switch and thresholds at start
    }
    // The flag belongs to the class, not to this scene, so it is put back for whatever runs next
    // in the same process.
    ~FeverScene() { SoundManager::isOn = false; }

    /// The receiving bucket has now caught `n` balls of the step.
    void Catch(int n)
    {
        game->NbActiveBall = 1 << 20; // the step is far from over
        // The count passed is the running total of the step, not an increment, so Catch(50) means
        // the 50th ball.
        game->CollectBall(nullptr, n);
    }
    void CatchUpTo(int from, int to)
    {
        // Goes through every count in turn, both ends included, since the gauge reacts to the
        // exact catch and a jump could pass over it.
        for (int n = from; n <= to; ++n)
            Catch(n);
    }
    [[nodiscard]] float Scale() { return engine.time().timeScale(); }
    [[nodiscard]] float GaugeAlpha() const { return view->gameObject().GetComponent<CanvasGroup>()->alpha(); }
    [[nodiscard]] float Fill() const { return view->m_SpriteJauge->fillAmount(); }
    [[nodiscard]] size_t FeverSounds() const { return audio.PlayCount(ClipId::FeverEndingActivated); }

    // Members are initialised after the base class and before the constructor's body, so the
    // engine already exists here and the body can hand this module to the sound manager.
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioOptions{.silent = true});
    FeverEndingManager* fever = nullptr;
    FeverEndingView* view = nullptr;
    BallBucket* bucket = nullptr;
};

TEST(FeverEnding, TheGaugeShowsAtExactlyItsCatchThenFillsUntilTheFeverStarts)
{
    FeverScene s({.hadFever = true}); // 50, then 150 for the fever
    s.CatchUpTo(1, 49);
    EXPECT_FALSE(s.fever->m_IsShowed);
    EXPECT_FLOAT_EQ(s.GaugeAlpha(), 0);
    s.Catch(50);
    EXPECT_TRUE(s.fever->m_IsShowed);
    EXPECT_FLOAT_EQ(s.GaugeAlpha(), 1);
    EXPECT_FLOAT_EQ(s.Fill(), 0) << "the ball that shows it fills nothing yet";
    s.CatchUpTo(51, 100);
    // The fill is measured from the appearance, not from zero: (100 - 50) / (150 - 50) = 0.5, and
    // 149 catches give 0.99.
    EXPECT_FLOAT_EQ(s.Fill(), 0.5f);
    s.CatchUpTo(101, 149);
    EXPECT_FLOAT_EQ(s.Fill(), 0.99f);
    EXPECT_FALSE(s.fever->m_IsActivated);
    EXPECT_FLOAT_EQ(s.Scale(), 1);
    s.Catch(150);
    EXPECT_TRUE(s.fever->m_IsActivated);
    EXPECT_FLOAT_EQ(s.Scale(), 3);
}

TEST(FeverEnding, TheFirstFeverComesAtItsOwnThresholdAndIsRemembered)
{
    struct Case {
        bool hadFever;
        int feverAt;
    };
    for (const Case c : {Case{false, 100}, Case{true, 150}}) {
        SCOPED_TRACE(c.hadFever ? "had a fever before" : "never had a fever");
        FeverScene s({.hadFever = c.hadFever});
        EXPECT_EQ(s.fever->m_SeuilActivate, c.feverAt);
        s.CatchUpTo(1, c.feverAt - 1);
        EXPECT_FALSE(s.fever->m_IsActivated);
        // Before the fever the key exists only if the scene stored it, which shows that reaching
        // the gauge alone does not write it.
        EXPECT_EQ(s.engine.settings().HasKey(SettingsKeys::FeverAlreadyUsedOneTime), c.hadFever);
        s.Catch(c.feverAt);
        EXPECT_TRUE(s.fever->m_IsActivated);
        // Stored: the next level's fever ending uses the later threshold.
        EXPECT_EQ(s.engine.settings().GetInt(SettingsKeys::FeverAlreadyUsedOneTime, 0), 1);
    }
}

TEST(FeverEnding, TheFeverPlaysItsSoundMarksTheBucketAndTintsEveryBallInPlay)
{
    FeverScene s;
    // These balls are in play before the fever starts, so they have to be tinted by its start; the
    // later group is tinted on entering play.
    const std::vector<Ball*> early = s.Spawn(4, {0, 0, 0});
    ASSERT_EQ(early.size(), 4u);
    s.CatchUpTo(1, 100);
    ASSERT_TRUE(s.fever->IsFeverRunning());
    EXPECT_EQ(s.FeverSounds(), 1u);
    const GameObject* fx = s.fever->FxCreated.Get();
    ASSERT_NE(fx, nullptr);
    // The mark sits at the bucket's position, shifted by -1 along z.
    const Vec3 markedAt = s.bucket->transform().position() + Vec3{0, 0, -1};
    EXPECT_EQ(fx->transform().position(), markedAt);
    for (const Ball* b : early) {
        EXPECT_EQ(b->FeverLevel(), 1);
        EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[1]) << "in the fever colour";
        EXPECT_TRUE(b->m_Trail[1]->enabled()) << "with the fever trail";
    }
    // Balls that come into play during the fever take its colour too.
    const std::vector<Ball*> late = s.Spawn(3, {0, 0, 0});
    s.Frame();
    for (const Ball* b : late)
        EXPECT_EQ(b->FeverLevel(), 1);
}

TEST(FeverEnding, TheStepsEndPutsTheGameBackToNormal)
{
    struct Case {
        const char* what;
        std::function<void(GameManager&)> end;
    };
    // Either event alone must end the fever, so each gets a fresh scene and is triggered without
    // the other.
    const Case cases[] = {
        {"step completed", [](GameManager& g) { g.StepCompleted(); }},
        {"next step", [](GameManager& g) { g.NextStep(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeverScene s;
        const std::vector<Ball*> balls = s.Spawn(3, {0, 0, 0});
        s.CatchUpTo(1, 100);
        ASSERT_FLOAT_EQ(s.Scale(), 3);
        c.end(*s.game);
        EXPECT_FLOAT_EQ(s.Scale(), 1);
        EXPECT_FALSE(s.fever->IsFeverRunning());
        EXPECT_FLOAT_EQ(s.GaugeAlpha(), 0);
        for (const Ball* b : balls) {
            EXPECT_EQ(b->FeverLevel(), 0);
            EXPECT_EQ(b->m_Renderer[0]->color(), b->m_ColorFever[0]);
        }
        // Speed, gauge and ball colours are back at once, but the mark is checked only after a
        // frame has run, by which time its destruction must have taken effect.
        s.Frame();
        EXPECT_EQ(s.fever->FxCreated.Get(), nullptr);
        EXPECT_EQ(s.engine.Find("FeverMark"), nullptr) << "the bucket's mark is gone";
    }
}

TEST(FeverEnding, OneFeverPerLevelButAStartedGaugeCanStillFillInALaterStep)
{
    {
        SCOPED_TRACE("a fever in the first step");
        FeverScene s;
        s.CatchUpTo(1, 100);
        s.game->NextStep();
        // The count starts again at 1 in the new step and passes both thresholds, yet the fever of
        // the first step blocks another, as the single sound confirms.
        s.CatchUpTo(1, 300);
        EXPECT_FLOAT_EQ(s.Scale(), 1);
        EXPECT_EQ(s.FeverSounds(), 1u);
        EXPECT_FLOAT_EQ(s.GaugeAlpha(), 0);
    }
    {
        SCOPED_TRACE("a gauge shown in the first step, not filled");
        FeverScene s;
        s.CatchUpTo(1, 80);
        s.game->NextStep();
        EXPECT_FLOAT_EQ(s.GaugeAlpha(), 0);
        // Passes 50 again without showing the gauge. The 80 catches of the first step are not
        // carried over either, or the fever would have started before the 100th here.
        s.CatchUpTo(1, 99);
        EXPECT_FLOAT_EQ(s.GaugeAlpha(), 0) << "shown once per level";
        s.Catch(100);
        EXPECT_TRUE(s.fever->m_IsActivated);
        EXPECT_FLOAT_EQ(s.Scale(), 3) << "the fever starts without a visible gauge";
    }
}

TEST(FeverEnding, SwitchedOffOrWithAGaugeThatCannotFillThereIsNoFever)
{
    struct Case {
        const char* what;
        FeverOptions options;
        bool complains;
    };
    // The last three cases leave no positive range to fill: 50 - 50 = 0, 0 - 0 = 0 and, with the
    // later threshold, 40 - 50 = -10. They must log an error, whereas switching the fever off is a
    // normal setting and stays silent.
    const Case cases[] = {
        {"switched off", {.feverSwitch = false}, false},
        {"activation at the appearance", {.thresholds = {50, 50, 50}}, true},
        {"nothing to fill", {.thresholds = {0, 0, 0}}, true},
        {"activation below the appearance", {.hadFever = true, .thresholds = {50, 100, 40}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeverScene s(c.options);
        s.CatchUpTo(1, 300);
        EXPECT_FALSE(s.fever->m_IsShowed);
        EXPECT_FALSE(s.fever->m_IsActivated);
        EXPECT_FLOAT_EQ(s.Scale(), 1);
        EXPECT_EQ(s.quiet.Contains(LogLevel::Error, "no fever ending in this level"), c.complains);
    }
}

TEST(FeverEnding, LeavingTheLevelMidFeverStartsTheNextOneAtNormalSpeed)
{
    FeverScene s;
    s.CatchUpTo(1, 100);
    ASSERT_FLOAT_EQ(s.Scale(), 3);
    s.engine.Destroy(s.fever->gameObject()); // what a reload does to it
    // The time scale belongs to the engine, which lives on after the manager is destroyed, so the
    // manager's removal has to restore it.
    s.Frame();
    EXPECT_FLOAT_EQ(s.Scale(), 1);
}

} // namespace
} // namespace bc
