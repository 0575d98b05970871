// The extra-balls offers in the real game scene: the start-of-level offer in the menu, the
// between-steps offer that holds the game, what a watched advert pays and what a refusal leaves.
#include "core/SettingsKeys.h"
#include "meta/DrawerShopController.h"
#include "meta/RVAddMoreBallsManager.h"
#include "meta/RVAddMoreBallsView.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "player/BallBucket.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "views/MainMenuView.h"
#include "views/TutoView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::kFrame;

namespace {

test::GameSceneOptions AtLevel(int level, std::string ads = "grant")
{
    test::GameSceneOptions o;
    o.ads = std::move(ads);
    o.progress = [level](SettingsStore& s) { s.SetInt(SettingsKeys::Level, level); };
    return o;
}

RVAddMoreBallsManager& Offers()
{
    return *RVAddMoreBallsManager::Instance();
}

RVAddMoreBallsView& OfferView()
{
    return *RVAddMoreBallsView::Instance();
}

bool Shown(const Ref<GameObject>& o)
{
    return o && o->activeInHierarchy();
}

int LevelPassedSounds(GameSceneFixture& f)
{
    int n = 0;
    for (const PlayRecord& play : f.engine.GetModule<AudioSystem>()->Plays())
        n += play.clip == ClipId::LevelPassed;
    return n;
}

int UnlockEffects(GameSceneFixture& f)
{
    int n = 0;
    for (const ParticleBurst* burst : f.engine.FindObjectsOfType<ParticleBurst>(false))
        n += burst->gameObject().name == "FxUnlock" && !burst->gameObject().IsDestroyed();
    return n;
}

/// Waits for the first bucket to be the controlled one, then presses the menu's play button.
void StartLevel(GameSceneFixture& f)
{
    ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0));
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    ASSERT_EQ(f.General().m_GameState, GameStateList::playing);
}

/// Ends step 0 with `balls` counted in the next bucket; the game moves to step 1 after its interstitial.
void ToStepOne(GameSceneFixture& f, int balls)
{
    GameManager& game = f.Game();
    BallBucket* next = game.m_ReceivingBallBucket.Get();
    ASSERT_NE(next, nullptr);
    next->NbBallInsideBuffer = balls;
    next->NbBallInside = balls; // as if caught one by one
    game.StepCompleted();
    ASSERT_TRUE(f.RunUntil([&] { return game.m_CurrentStep == 1; }, 2.0));
}

} // namespace

// --- the draws -----------------------------------------------------------------------------------

TEST(ExtraBallsDraw, AmountsLeanTowardsTheLowEndAndRoundHalfToEven)
{
    struct Case {
        Vec2 range;
        float u;
        int amount;
    };
    const Case cases[] = {
        {{3, 10}, 0.0f, 3},      {{3, 10}, 1.0f, 10},     {{0, 100}, 0.5f, 29}, // 1 − cos(π/4) = 0.29
        {{2, 4}, 0.5f, 3},       {{0.5f, 0.5f}, 0.3f, 0},                       // halves go to the even side
        {{1.5f, 1.5f}, 0.3f, 2}, {{2.5f, 2.5f}, 0.3f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RVAddMoreBallsManager::SkewedAmount(c.range, c.u), c.amount)
            << c.range.x << ".." << c.range.y << " at u = " << c.u;

    // Two draws in three land in the lower half of the range.
    int low = 0;
    constexpr int kDraws = 300;
    for (int i = 0; i <= kDraws; ++i)
        low += RVAddMoreBallsManager::SkewedAmount({0, 100}, float(i) / kDraws) <= 50;
    EXPECT_NEAR(double(low) / (kDraws + 1), 2.0 / 3.0, 0.01);
}

TEST(ExtraBallsDraw, ABigBucketIsOfferedASmallerMultiplier)
{
    struct Case {
        int drawn, balls, offered;
    };
    const Case cases[] = {{5, 600, 2}, {5, 501, 2}, {5, 500, 3}, {5, 150, 3},
                          {5, 101, 3}, {5, 100, 5}, {2, 600, 2}, {4, 0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(RVAddMoreBallsManager::CapMultiplicator(c.drawn, c.balls), c.offered)
            << "x" << c.drawn << " drawn for " << c.balls << " balls";
}

// --- the start-of-level offer ------------------------------------------------------------------

// The offer shows from level 3 when an advert can be watched; otherwise the tutorial hand does.
TEST(StartOffer, OpensFromLevelThreeWhenARewardedAdvertIsThere)
{
    struct Case {
        int level;
        const char* ads;
        bool offer;
    };
    const Case cases[] = {{1, "grant", false},
                          {2, "grant", false},
                          {3, "grant", true},
                          {4, "decline", true},
                          {3, "none", false}};
    for (const Case& c : cases) {
        GameSceneFixture f(AtLevel(c.level, c.ads));
        const std::string where = "level " + std::to_string(c.level) + ", adverts " + c.ads;
        EXPECT_EQ(Shown(OfferView().m_Button), c.offer) << where;
        EXPECT_EQ(TutoView::Instance()->m_Visible, !c.offer) << where;
        EXPECT_EQ(Offers().StartOfferOutcome(), c.offer ? RVAddMoreBallsManager::StartOffer::Declined
                                                        : RVAddMoreBallsManager::StartOffer::None)
            << where;
    }
}

// The count-up ticks through the range, wrapping past its top, and settles on the drawn value when
// the offer's effect comes to the bucket.
TEST(StartOffer, TheCountUpWrapsThroughItsRangeThenSettlesOnTheDrawnValue)
{
    GameSceneFixture f; // level 1: no offer of its own
    // The first balls are in: no catch shakes the phone during the count.
    ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0));
    f.RunFor(0.2);
    RVAddMoreBallsView& view = OfferView();
    const UIText& text = *view.m_TextNbrBalls;
    const Haptics& haptics = *f.engine.GetModule<Haptics>();
    const size_t soft = haptics.Count(HapticPattern::Soft), medium = haptics.Count(HapticPattern::Medium);
    view.ShowBeginingAddMoreBalls(3, {2, 4});
    std::vector<std::string> shown;
    double settledAt = -1;
    const double start = f.engine.time().time();
    for (int i = 0; i < 90; ++i) {
        f.Frame();
        if (shown.empty() || shown.back() != text.text()) shown.push_back(text.text());
        if (settledAt < 0 && shown.size() == 16) settledAt = f.engine.time().time() - start;
    }
    const std::vector<std::string> expected = {"+2", "+3", "+4", "+2", "+3", "+4", "+2", "+3",
                                               "+4", "+2", "+3", "+4", "+2", "+3", "+4", "+3"};
    EXPECT_EQ(shown, expected);
    EXPECT_NEAR(settledAt, RVAddMoreBallsManager::kFxOfferDelay, 2 * kFrame);
    EXPECT_EQ(haptics.Count(HapticPattern::Soft) - soft, 15u) << "a tick for each number";
    EXPECT_EQ(haptics.Count(HapticPattern::Medium) - medium, 1u) << "an impact as it settles";
    EXPECT_EQ(RVAddMoreBallsView::NextCount(4, {2.7f, 4}), 2) << "it wraps to the whole part of the minimum";
}

// Watched: the first bucket gains exactly the drawn balls 0.5 s after the advert, its count shows
// them, control is taken meanwhile and given back, and the reward's effect and sound come with them.
TEST(StartOffer, AWatchedAdvertAddsTheDrawnBallsToTheFirstBucketAndGivesControlBack)
{
    GameSceneFixture f(AtLevel(3));
    ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0));
    BallBucket& bucket = *f.Game().m_ControlledBallBucket;
    const PlayerController& player = *PlayerController::Instance();
    const int before = bucket.NbBallInsideBuffer;
    const int n = Offers().m_NbrBallsAdded;
    ASSERT_GE(n, 1);
    ASSERT_TRUE(f.RunUntil([&] { return Offers().m_FxOfferCreated.Get() != nullptr; }, 1.0))
        << "the offer's effect stands at the bucket once the count has settled";
    const int sounds = LevelPassedSounds(f);

    ASSERT_TRUE(f.Tap(OfferView().m_Button.Get()));
    EXPECT_FALSE(Shown(OfferView().m_Button));
    bool controlTaken = false;
    const double tapped = f.engine.time().time();
    while (f.engine.time().time() - tapped < 0.4) {
        f.Frame();
        controlTaken |= !player.m_CanMove;
    }
    EXPECT_TRUE(controlTaken) << "no drag while the balls are on their way";
    EXPECT_EQ(bucket.NbBallInsideBuffer, before) << "the balls come after half a second";
    f.RunFor(0.3);
    EXPECT_EQ(bucket.NbBallInsideBuffer, before + n);
    EXPECT_EQ(bucket.m_TextNbrBalls->text(), std::to_string(before + n));
    EXPECT_TRUE(player.m_CanMove);
    EXPECT_EQ(Offers().m_FxOfferCreated.Get(), nullptr);
    EXPECT_EQ(UnlockEffects(f), 1);
    EXPECT_EQ(LevelPassedSounds(f), sounds + 1);
    EXPECT_EQ(Offers().StartOfferOutcome(), RVAddMoreBallsManager::StartOffer::Taken);
    EXPECT_EQ(Offers().ExtraBallsAdded(), n);
    EXPECT_FALSE(Offers().IsWaitingForReward());
}

// A refused advert, or the game started without watching, pays nothing and leaves no trace.
TEST(StartOffer, AnOfferThatPaysNothingLeavesTheBucketAsItWas)
{
    enum class How { AdvertDeclined, PlayPressed };
    for (const How how : {How::AdvertDeclined, How::PlayPressed}) {
        const char* name = how == How::AdvertDeclined ? "advert declined" : "play pressed";
        GameSceneFixture f(AtLevel(3, how == How::AdvertDeclined ? "decline" : "grant"));
        ASSERT_TRUE(f.RunUntil([&] { return Offers().m_FxOfferCreated.Get() != nullptr; }, 2.0)) << name;
        const BallBucket* bucket = Offers().OfferBucket();
        ASSERT_NE(bucket, nullptr);
        // The level's first balls may still be falling into it.
        ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0)) << name;
        const int before = bucket->NbBallInsideBuffer;
        if (how == How::AdvertDeclined)
            ASSERT_TRUE(f.Tap(OfferView().m_Button.Get())) << name;
        else
            StartLevel(f);
        f.RunFor(1.0);
        EXPECT_EQ(bucket->NbBallInsideBuffer, before) << name;
        EXPECT_FALSE(Shown(OfferView().m_Button)) << name;
        EXPECT_EQ(Offers().m_FxOfferCreated.Get(), nullptr) << name;
        EXPECT_EQ(UnlockEffects(f), 0) << name;
        EXPECT_EQ(Offers().ExtraBallsAdded(), 0) << name;
        EXPECT_EQ(Offers().StartOfferOutcome(), RVAddMoreBallsManager::StartOffer::Declined) << name;
        EXPECT_TRUE(PlayerController::Instance()->m_CanMove) << name;
    }
}

// The drawer shop steps the button aside while it is open; closing it brings back only a button that
// was there.
TEST(StartOffer, TheDrawerShopHidesTheButtonForAWhileAndBringsBackOnlyAShownOne)
{
    GameSceneFixture f(AtLevel(3));
    RVAddMoreBallsView& view = OfferView();
    ASSERT_TRUE(Shown(view.m_Button));
    view.TemporaryHide(true);
    EXPECT_FALSE(Shown(view.m_Button));
    view.TemporaryHide(false);
    EXPECT_TRUE(Shown(view.m_Button));

    Offers().Hide();
    view.TemporaryHide(true);
    view.TemporaryHide(false);
    EXPECT_FALSE(Shown(view.m_Button));
}

// The real drawer shop, opened and closed by the finger, over a shown offer.
TEST(StartOffer, OpeningADrawerOfTheShopStepsTheButtonAside)
{
    test::GameSceneOptions o = AtLevel(3);
    o.remoteJson = R"({"DrawerShopConfig": {"Enabled": true}})";
    GameSceneFixture f(o);
    const DrawerShopController& shop = *f.engine.FindObjectOfType<DrawerShopController>();
    ASSERT_TRUE(Shown(OfferView().m_Button));
    ASSERT_TRUE(f.Tap(&shop.BallButton->gameObject()));
    EXPECT_FALSE(Shown(OfferView().m_Button));
    ASSERT_TRUE(f.Tap(&shop._closeButton->gameObject()));
    EXPECT_TRUE(Shown(OfferView().m_Button));
}

// --- the between-steps offer -------------------------------------------------------------------

// Step 0 never holds the game; a later step does while its bucket holds fewer than 1000 balls.
TEST(BetweenSteps, OnlyALaterStepWithFewerThanAThousandBallsHoldsTheGame)
{
    for (const int balls : {999, 1000}) {
        GameSceneFixture f;
        StartLevel(f);
        EXPECT_FALSE(Offers().CanShowInterStep()) << "step 0";
        ToStepOne(f, balls);
        f.Frame();
        const bool offered = balls < RVAddMoreBallsManager::kMaxBallsForInterStep;
        EXPECT_EQ(f.General().m_GameState, offered ? GameStateList::paused : GameStateList::playing) << balls;
        EXPECT_EQ(Shown(OfferView().m_InterStepBlocker), offered) << balls;
    }
}

// The buttons come a second after the pause, the multiplier settles at two seconds, with the effect.
TEST(BetweenSteps, TheButtonsComeAfterASecondAndTheMultiplierSettlesWithTheEffectAtTwo)
{
    GameSceneFixture f;
    StartLevel(f);
    Offers().m_NbrBallsMultiplicatorMinMax = {2, 4};
    ToStepOne(f, 40);
    const double paused = f.engine.time().time();
    const RVAddMoreBallsView& view = OfferView();
    f.RunFor(RVAddMoreBallsView::kInterStepButtonsDelay - 2 * kFrame);
    EXPECT_TRUE(Shown(view.m_InterStepBlocker)) << "the level is covered from the start";
    EXPECT_FALSE(Shown(view.m_ButtonInterStep));
    EXPECT_FALSE(Shown(view.m_ButtonPlay));
    f.RunFor(3 * kFrame);
    EXPECT_TRUE(Shown(view.m_ButtonInterStep));
    EXPECT_TRUE(Shown(view.m_ButtonPlay));
    EXPECT_EQ(view.m_TextMult->text(), "2X") << "the count starts at the range's low end";
    ASSERT_TRUE(f.RunUntil([&] { return Offers().m_FxOfferCreated.Get() != nullptr; }, 2.0));
    EXPECT_NEAR(f.engine.time().time() - paused, RVAddMoreBallsManager::kFxOfferDelayInterStep, 2 * kFrame);
    EXPECT_EQ(view.m_TextMult->text(), RVAddMoreBallsView::MultText(Offers().m_Multiplicator));
}

// Watched: the bucket's balls are multiplied by the offered (capped) multiplier, and play goes on.
TEST(BetweenSteps, AWatchedAdvertMultipliesTheHeldBallsByTheCappedMultiplier)
{
    struct Case {
        int balls, offered, added;
    };
    const Case cases[] = {{600, 2, 600}, {150, 3, 300}, {100, 5, 400}};
    for (const Case& c : cases) {
        GameSceneFixture f;
        StartLevel(f);
        Offers().m_NbrBallsMultiplicatorMinMax = {5, 5};
        ToStepOne(f, c.balls);
        f.RunFor(RVAddMoreBallsManager::kFxOfferDelayInterStep + kFrame);
        EXPECT_EQ(Offers().m_Multiplicator, c.offered) << c.balls;
        EXPECT_EQ(OfferView().m_TextMult->text(), std::to_string(c.offered) + "X") << c.balls;
        const BallBucket& bucket = *f.Game().m_ControlledBallBucket;

        ASSERT_TRUE(f.Tap(OfferView().m_ButtonInterStep.Get())) << c.balls;
        ASSERT_TRUE(f.RunUntil([&] { return f.General().m_GameState == GameStateList::playing; }, 1.0));
        f.RunFor(0.6);
        EXPECT_EQ(bucket.NbBallInsideBuffer, c.balls + c.added) << c.balls;
        EXPECT_EQ(Offers().ExtraBallsAdded(), c.added) << c.balls;
        EXPECT_FALSE(Shown(OfferView().m_InterStepBlocker)) << c.balls;
        EXPECT_EQ(Offers().m_FxOfferCreated.Get(), nullptr) << c.balls;
        EXPECT_EQ(UnlockEffects(f), 1) << c.balls;
        EXPECT_TRUE(PlayerController::Instance()->m_CanMove) << c.balls;
    }
}

// "No thanks", or an advert that fails, resumes the game with nothing added.
TEST(BetweenSteps, DecliningOrAFailedAdvertResumesWithNothingAdded)
{
    enum class How { NoThanks, AdvertFailed };
    for (const How how : {How::NoThanks, How::AdvertFailed}) {
        const char* name = how == How::NoThanks ? "no thanks" : "advert failed";
        test::GameSceneOptions o;
        o.ads = how == How::NoThanks ? "grant" : "decline";
        GameSceneFixture f(o);
        StartLevel(f);
        ToStepOne(f, 50);
        ASSERT_EQ(f.General().m_GameState, GameStateList::paused) << name;
        const RVAddMoreBallsView& view = OfferView();
        ASSERT_TRUE(f.Tap(how == How::NoThanks ? view.m_ButtonPlay.Get() : view.m_ButtonInterStep.Get()))
            << name;
        ASSERT_TRUE(f.RunUntil([&] { return f.General().m_GameState == GameStateList::playing; }, 1.0))
            << name;
        f.RunFor(1.5);
        EXPECT_EQ(f.Game().m_ControlledBallBucket->NbBallInsideBuffer, 50) << name;
        EXPECT_EQ(Offers().ExtraBallsAdded(), 0) << name;
        EXPECT_FALSE(Shown(view.m_InterStepBlocker)) << name;
        EXPECT_FALSE(Shown(view.m_ButtonInterStep)) << name;
        EXPECT_FALSE(Shown(view.m_ButtonPlay)) << name;
        EXPECT_EQ(Offers().m_FxOfferCreated.Get(), nullptr) << name;
        EXPECT_EQ(UnlockEffects(f), 0) << name;
    }
}

// Control comes back 1.5 s into the step, before the player has answered the offer: a press on the
// level then must not tip the bucket (its release would end at once and close the step unpoured).
TEST(BetweenSteps, APressOnTheLevelWhileTheOfferIsOpenDoesNothing)
{
    GameSceneFixture f;
    StartLevel(f);
    ToStepOne(f, 50);
    PlayerController& player = *PlayerController::Instance();
    ASSERT_TRUE(f.RunUntil([&] { return player.m_CanMove; }, 2.0));
    const Vec2 spot{270, 700};
    EXPECT_FALSE(player.IsOnLevel(spot));

    Input& input = *f.engine.GetModule<Input>();
    input.InjectPointer(PointerAction::Press, spot);
    f.RunFor(0.3);
    EXPECT_FALSE(player.m_IsPressedDown);
    EXPECT_FALSE(player.m_IsReleasingBalls);
    input.InjectPointer(PointerAction::Lift, spot);
    f.RunFor(0.5);
    EXPECT_FALSE(f.Game().m_WaitingForBalls) << "no release told the level it was over";
    EXPECT_EQ(f.General().m_GameState, GameStateList::paused);
    EXPECT_EQ(f.Game().m_ControlledBallBucket->NbBallInsideBuffer, 50);

    ASSERT_TRUE(f.Tap(OfferView().m_ButtonPlay.Get()));
    EXPECT_TRUE(player.IsOnLevel(spot)) << "the same press counts once the offer is closed";
    input.InjectPointer(PointerAction::Press, spot);
    f.Frame();
    EXPECT_TRUE(player.m_IsPressedDown);
}
