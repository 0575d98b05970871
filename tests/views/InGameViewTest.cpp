#include "content/TemplatesBuckets.h"
#include "core/CohortNames.h"
#include "core/MoneyManager.h"
#include "core/Progression.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "player/BallBucket.h"
#include "support/InGameFixture.h"
#include "views/BannerAnimation.h"
#include "views/LevelBanner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bc {
namespace {

using test::InGameFixture;
using test::InGameFixtureOptions;

// The expected coin texts are built from the symbol the game itself gives, so they follow it if it
// changes.
const std::string kCoin = MoneyManager::GetMoneySymbol();

// Counts loads of the game scene; a load destroys the test's interface like a real reload.
std::shared_ptr<int> CountGameSceneLoads(Engine& engine)
{
    // The scene builder holds its own share of the counter, so the counter stays valid for as long
    // as either the engine or the test needs it.
    auto loads = std::make_shared<int>(0);
    engine.RegisterScene("game_01", [loads](Engine&) { ++*loads; });
    return loads;
}

// A star counts as collected only when both its colour and its sprite have changed; a missing
// image counts as not collected.
bool Collected(const InGameView& view, size_t star)
{
    const UIImage* image = view.m_ImageStar[star].Get();
    return image && image->color() == view.m_ColorStarCollected &&
           image->sprite() == view.m_SpriteStarCollected;
}

TEST(InGameView, TheGaugeCollectsAtMostOneStarPerCall)
{
    InGameFixture s;
    s.Frame();
    s.view->Show();
    // Goals 50 / 125 / 200: each call adds the next star only, however far past it the value is.
    struct Call {
        int value;
        int stars;
    };
    // 130 is past the first two goals, yet it takes two calls to collect both. The third call with
    // 130 adds nothing because 200 is not reached. 250 then adds the last star, and repeating it
    // must not go beyond three.
    const Call calls[] = {{30, 0}, {130, 1}, {130, 2}, {130, 2}, {250, 3}, {250, 3}};
    for (const Call& c : calls) {
        SCOPED_TRACE(c.value);
        s.view->UpdateAffichageScore(c.value);
        EXPECT_EQ(s.view->m_NbrStarCompleted, c.stars);
        // Stars light in order: with two collected, indexes 0 and 1 are lit and 2 is not.
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(Collected(*s.view, k), int(k) < c.stars) << "star " << k + 1;
    }
}

TEST(InGameView, TheScoreShowsAndTheGaugeFillsToTheThreeStarGoal)
{
    InGameFixture s;
    s.Frame();
    s.view->Show();
    UIImage& fill = *s.view->m_JaugeRemplissage;
    GameObject& score = s.view->m_TextScore->gameObject();
    s.view->UpdateAffichageScore(100);
    EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextScore), "100");
    EXPECT_NEAR(score.transform().localScale().x, 1.25f, 1e-4f); // the pulse starts large
    s.RunFor(0.1);
    EXPECT_NEAR(fill.fillAmount(), 0.25f, 0.03f); // halfway to 100 / 200, linearly
    s.RunFor(0.15);
    EXPECT_NEAR(fill.fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(score.transform().localScale().x, 1.0f, 1e-4f);
    // A new value stops the running fill where it is and heads for the new one.
    s.view->UpdateAffichageScore(300);
    // 300 of 200 is more than the gauge can hold, so the fill must stop at 1.
    s.RunFor(0.25);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    // Showing again starts from 0.
    s.view->Show();
    EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextScore), "0");
    // The wait gives any fill left over from the earlier value time to show itself; the gauge has
    // to stay empty.
    s.RunFor(0.25);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
}

TEST(InGameView, StarsStandAtTheirGoalsAlongTheGauge)
{
    InGameFixture s(InGameFixtureOptions::InCohort(CohortNames::StarsThersholds_Harder1));
    s.Frame();
    // The goals must be worked out before Show, which places the stars by them.
    s.game->UpdateGoal(0); // 50 / 175 / 300
    s.view->Show();
    // Each star stands at its goal divided by the last one: 50 / 300 is about 0.17, 175 / 300
    // about 0.58, and the last star is at the very end.
    const float expected[] = {50.0f / 300, 175.0f / 300, 1};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(s.view->m_ImageStar[k]->gameObject().GetComponent<UIRect>()->anchorMin().x,
                        expected[k]);
}

TEST(InGameView, CongratulatesFromFourFifthsAndBestForExactlyOne)
{
    struct Case {
        float coef;
        bool shown;
        const char* text;
        float scale;
    };
    const Case cases[] = {
        {0.79f, false, "", 1},          {0.8f, true, "Amazing!", 1.25f}, {0.99f, true, "Amazing!", 1.25f},
        {1.0f, true, "Perfect!", 1.5f}, {1.2f, true, "Amazing!", 1.25f}, // only exactly 1 is perfect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coef);
        // Each case has a fixture of its own, so a congratulation from the case before cannot
        // leave the holder active or enlarged.
        InGameFixture s;
        s.Frame();
        s.view->Show();
        GameObject& holder = *s.view->m_CongratsObject;
        s.view->ShowCongrats(c.coef);
        EXPECT_EQ(holder.activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(InGameFixture::TextOf(s.view->m_CongratsText), c.text);
        // The holder starts at its normal size and grows from there, to 1.25 for one text and 1.5
        // for the other.
        EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.0f);
        s.RunFor(0.3);
        EXPECT_NEAR(holder.transform().localScale().x, c.scale, 1e-3f);
        EXPECT_TRUE(holder.activeSelf());
        s.RunFor(1.0);
        EXPECT_FALSE(holder.activeSelf()); // a second after it has grown
    }
}

TEST(InGameView, ReplayPressedTwiceAsksForOneAdvertAndReloadsOnce)
{
    InGameFixture s(InGameFixtureOptions::WithPresentedAds());
    const std::shared_ptr<int> loads = CountGameSceneLoads(s.engine);
    s.Frame();
    s.view->Show();
    EXPECT_FALSE(s.view->m_ButtonReplay->activeSelf()); // not before the game starts
    s.general->StartGame();
    ASSERT_TRUE(s.view->m_ButtonReplay->activeSelf());
    // A distinctive score, so that the event below can be seen to carry the score at the moment of
    // the press.
    GameManager::Score = 17;
    UIButton& replay = *s.view->m_ButtonReplay->GetComponent<UIButton>();
    // The first press brings up the advert; the frame after it lets the advert appear before the
    // second press.
    replay.onClick.Invoke();
    s.Frame();
    replay.onClick.Invoke(); // while the advert is on screen
    s.Frame();
    ASSERT_EQ(s.sdk->Adverts().size(), 1u);
    EXPECT_TRUE(s.sdk->Adverts()[0].shown);
    EXPECT_EQ(s.sdk->Adverts()[0].kind, StandInAdvert::Kind::Interstitial);
    EXPECT_EQ(s.sdk->Adverts()[0].placement, "");
    EXPECT_FALSE(s.sdk->Adverts()[0].ignoreConditions);
    // The events are counted as well as read, since a second press that reported the game again
    // would otherwise go unnoticed.
    int gameOvers = 0;
    for (const AnalyticsEvent& e : s.sdk->Events())
        if (e.kind == AnalyticsEventKind::GameFinished) {
            ++gameOvers;
            EXPECT_EQ(e.level, "1");
            EXPECT_EQ(e.score, 17);
            EXPECT_EQ(e.completed, false);
        }
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(*loads, 0); // the level waits for the advert
    // The advert's countdown is run out before it is closed, and closing is asserted so that a
    // refused close is not taken for a missing reload.
    s.RunFor(StandInAdvert::kCountdownSeconds + 0.1);
    ASSERT_TRUE(s.sdk->advert().Close());
    // A few frames are left for the reload to go through; a second load asked for by the other
    // press would show up here too.
    s.Frames(3);
    EXPECT_EQ(*loads, 1);
}

TEST(InGameView, AnAdvertEndingAfterTheViewIsGoneReloadsNothing)
{
    InGameFixture s(InGameFixtureOptions::WithPresentedAds());
    const std::shared_ptr<int> loads = CountGameSceneLoads(s.engine);
    s.Frame();
    s.view->ReplayClicked();
    s.Frame();
    ASSERT_TRUE(s.sdk->advert().IsOpen());
    // The whole interface is destroyed while the advert is still open, so closing the advert
    // reports back to a view that no longer exists.
    s.engine.Destroy(*s.interface);
    s.RunFor(StandInAdvert::kCountdownSeconds + 0.1);
    ASSERT_TRUE(s.sdk->advert().Close());
    s.Frames(3);
    // Zero loads shows that the late answer was dropped.
    EXPECT_EQ(*loads, 0);
}

TEST(InGameView, TheBonusBannerAnnouncesEveryFifthLevelAfterTheFirstInItsCohort)
{
    struct Case {
        int level;
        const char* cohort;
        bool banner;
    };
    // The banner belongs to levels 6, 11 and so on, one more than a multiple of five. Level 1 fits
    // that pattern but is left out, level 7 does not fit, and outside the cohort even 6 and 11
    // show nothing.
    const Case cases[] = {
        {1, CohortNames::BonusLevelProgress, false},
        {6, CohortNames::BonusLevelProgress, true},
        {11, CohortNames::BonusLevelProgress, true},
        {7, CohortNames::BonusLevelProgress, false},
        {1, "", false},
        {6, "", false},
        {11, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " cohort '" << c.cohort << "'");
        InGameFixture s(InGameFixtureOptions::InCohort(c.cohort));
        // The level is set before Show, which writes the level title and decides on the banner.
        Progression::SetLevel(c.level);
        s.Frame();
        s.view->Show();
        EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextLevel1), "Level " + std::to_string(c.level));
        LevelBanner& banner = *s.view->m_LevelBanner;
        EXPECT_FLOAT_EQ(banner.m_CanvasGroup->alpha(), c.banner ? 1.0f : 0.0f);
        if (!c.banner) continue;
        EXPECT_EQ(InGameFixture::TextOf(banner.m_Title), "BONUS LEVEL");
        // Played in, then out again by the handler added for it, and then left alone.
        const float play = banner.m_Animation()->duration;
        s.RunFor(play + 0.1);
        EXPECT_FLOAT_EQ(banner.m_CanvasGroup->alpha(), 1.0f);
        s.RunFor(play + 0.1);
        EXPECT_FLOAT_EQ(banner.m_CanvasGroup->alpha(), 0.0f);
        EXPECT_FLOAT_EQ(banner.m_Animation()->progress(), 0.0f);
        s.RunFor(2 * play);
        EXPECT_FLOAT_EQ(banner.m_CanvasGroup->alpha(), 0.0f);
        EXPECT_FALSE(banner.m_Animation()->IsPlaying());
    }
}

TEST(InGameView, EnteringTheMenuShowsTheStoredCoins)
{
    InGameFixture s;
    // Stored before the first frame, because entering the menu is what copies the amount to the
    // counter.
    s.money->SetMoneyValue(37);
    s.Frame(); // the state machine starts: menu entered
    EXPECT_EQ(GameManager::Coin, 37);
    EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextCoins), "37" + kCoin);
    GameObject& coins = s.view->m_TextCoins->gameObject();
    EXPECT_GT(coins.transform().localScale().x, 1.1f); // pulsing down from 1.25
    s.RunFor(0.25);
    EXPECT_FLOAT_EQ(coins.transform().localScale().x, 1.0f);
}

TEST(InGameView, TheScoreMultiplierShowsFadesAndHidesWhenTheFeverEnds)
{
    InGameFixture s;
    s.Frame();
    UIText& mult = *s.view->m_TextMult;
    EXPECT_FALSE(mult.gameObject().activeSelf());
    s.view->ShowScoreMult(3);
    EXPECT_TRUE(mult.gameObject().activeSelf());
    EXPECT_EQ(mult.text(), "Score X3");
    EXPECT_EQ(mult.color(), Color::White());
    // Sampled at 1.4, 2.5 and 3.6 s after showing: still full, half faded, and gone.
    s.RunFor(1.4);
    EXPECT_FLOAT_EQ(mult.alpha(), 1.0f);
    s.RunFor(1.1);
    EXPECT_NEAR(mult.alpha(), 0.5f, 0.03f);
    s.RunFor(1.1);
    EXPECT_FLOAT_EQ(mult.alpha(), 0.0f);
    // Shown again after a complete fade, the text must be back at full alpha and not keep the 0 it
    // ended on.
    s.view->ShowScoreMult(2);
    EXPECT_FLOAT_EQ(mult.alpha(), 1.0f);
    // The end of the fever hides the object itself at once, with no fade to wait for.
    s.game->OnFeverOff.Invoke();
    EXPECT_FALSE(mult.gameObject().activeSelf());
}

TEST(InGameView, TheAddScorePopsInThenRisesAndFades)
{
    InGameFixture s;
    s.Frame();
    UIText& add = *s.view->m_TextAddscore;
    GameObject& o = add.gameObject();
    s.view->ShowAddscore(12);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(add.text(), "+12" + kCoin);
    EXPECT_NEAR(o.transform().localScale().x, 1.2f, 1e-4f);
    s.RunFor(0.15);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    // Release starts the second part. After 0.5 s the text is half-way, 50 of 100 units up at
    // alpha 0.5; by 1.1 s it has arrived and is invisible.
    s.view->ReleaseAddScore();
    s.RunFor(0.5);
    EXPECT_NEAR(o.transform().localPosition().y, 50.0f, 2.0f);
    EXPECT_NEAR(add.alpha(), 0.5f, 0.03f);
    s.RunFor(0.6);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 100.0f);
    EXPECT_FLOAT_EQ(add.alpha(), 0.0f);
}

TEST(InGameView, OnlyTheReplayButtonTakesTouches)
{
    InGameFixture s(InGameFixtureOptions::WithPicture());
    Progression::SetLevel(6);
    s.Frame();
    s.view->Show();
    s.general->StartGame();
    // All the passing texts and the fever gauge are brought up together, so each is on screen when
    // its centre is probed.
    s.view->ShowCongrats(1);
    s.view->ShowScoreMult(2);
    s.view->ShowAddscore(3);
    s.fever->Show();
    s.Frame(); // laid out
    // Gives the screen position of the middle of an object's rectangle, which is right only once
    // the object has been laid out.
    auto centreOf = [](const Ref<GameObject>& o) {
        const UIRect& r = *o->GetComponent<UIRect>();
        return r.localToScreen().Apply(r.rect().center());
    };
    // Hits on layers other than the UI layer are passed over, so a hit elsewhere in the scene does
    // not count as a touch on the interface.
    auto hitsUI = [&](Vec2 p) {
        for (const UIHit& h : s.renderer->RaycastUI(p))
            if (h.layer == Layers::UI) return true;
        return false;
    };
    EXPECT_TRUE(hitsUI(centreOf(s.view->m_ButtonReplay)));
    for (const Ref<GameObject>& o :
         {Ref<GameObject>(s.view->m_TextCoins->gameObject()),
          Ref<GameObject>(s.view->m_TextLevel1->gameObject()),
          Ref<GameObject>(s.view->m_JaugeRemplissage->gameObject()), s.view->m_CongratsObject,
          Ref<GameObject>(s.view->m_TextMult->gameObject()),
          Ref<GameObject>(s.view->m_TextAddscore->gameObject()), s.fever->m_JaugeTransform}) {
        SCOPED_TRACE(o->name);
        EXPECT_FALSE(hitsUI(centreOf(o)));
    }
    EXPECT_FALSE(hitsUI({270, 480}));
    // Hidden, the replay button takes no touch either.
    s.view->Hide();
    // A frame is run after hiding, so that the raycast sees the hidden state.
    s.Frame();
    EXPECT_FALSE(hitsUI(centreOf(s.view->m_ButtonReplay)));
}

TEST(InGameView, TheTopBandTurnsSeeThroughWhereThePlayersBucketIsUnderIt)
{
    InGameFixture s(InGameFixtureOptions::WithPicture());
    s.Frame();
    s.view->Show();
    BallBucket* bucket = nullptr;
    // The bucket is created inside the engine's build step, and the pointer is carried out of it
    // through the capture.
    s.engine.Build([&] { bucket = s.engine.Instantiation(BuildBallBucket).GetComponent<BallBucket>(); });
    bucket->Init(3, 3);
    s.game->m_ControlledBallBucket = bucket;
    s.Frame();
    ASSERT_EQ(s.view->m_GiveWayGroups.size(), 3u);
    // Climbs from the object through its parents until it meets one that carries a group of the
    // band, and gives that group's alpha. An object outside the band fails the test and gives -1,
    // which no expected alpha equals.
    auto alphaOf = [&](const GameObject& o) {
        for (const Ref<CanvasGroup>& g : s.view->m_GiveWayGroups)
            for (const GameObject* p = &o; p; p = p->parent())
                if (g && &g->gameObject() == p) return g->alpha();
        ADD_FAILURE() << o.name << " is in no part of the band";
        return -1.0f;
    };
    const GameObject& coins = s.view->m_TextCoins->gameObject();
    const GameObject& title = s.view->m_TextLevel1->gameObject();
    const GameObject& replay = *s.view->m_ButtonReplay;
    // The cup's rim just under the coin counter.
    const UIRect& coinRect = *coins.GetComponent<UIRect>();
    // The middle of the coin counter is taken to the screen and from there into the world, so the
    // bucket lands under the counter whatever the layout is.
    const Vec2 under = s.camera->ScreenToWorld(coinRect.localToScreen().Apply(coinRect.rect().center()));
    bucket->transform().SetPosition({under.x, under.y, 0});
    // The alpha needs time to settle after the bucket moves, both here and on the way back.
    s.RunFor(0.6);
    EXPECT_NEAR(alphaOf(coins), s.view->m_GiveWayAlpha, 0.02f);
    // The title and the replay button are in other groups of the band, so they must stay opaque
    // while only the coin part gives way.
    EXPECT_NEAR(alphaOf(title), 1.0f, 0.02f);
    EXPECT_NEAR(alphaOf(replay), 1.0f, 0.02f);
    // Lower down the band is whole again.
    bucket->transform().SetPosition({under.x, 0, 0});
    s.RunFor(0.6);
    EXPECT_NEAR(alphaOf(coins), 1.0f, 0.02f);
}

TEST(InGameView, AStepThatEndsShowsHowManyOfItsBallsArrived)
{
    struct Case {
        int caught;
        const char* text; // empty: no congratulation
    };
    // Ten balls released; all ten end the step at once, fewer end it when they stop coming.
    const Case cases[] = {{10, "Perfect!"}, {9, "Amazing!"}, {8, "Amazing!"}, {7, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caught);
        InGameFixture s;
        s.Frame();
        s.general->StartGame();
        // With three steps, step 0 is not the last one, so the level does not end along with it.
        s.game->m_NbrStep = 3;
        s.game->NextStep(); // step 0
        // Set after the step has started, as the number of balls that the caught ones are measured
        // against.
        s.game->NbActiveBall = 10;
        for (int n = 1; n <= c.caught; ++n)
            s.game->CollectBall(nullptr, n);
        // Waits for the step to end. With fewer than ten balls caught, that happens only after a
        // pause, so up to three seconds are allowed.
        ASSERT_TRUE(test::RunUntil(
            s.engine, [&] { return !s.game->m_WaitingForBalls; }, 3.0));
        GameObject& holder = *s.view->m_CongratsObject;
        EXPECT_EQ(holder.activeSelf(), *c.text != 0);
        if (*c.text) {
            EXPECT_EQ(InGameFixture::TextOf(s.view->m_CongratsText), c.text);
        }
    }
}

TEST(InGameView, BallsReachingTheFinalBucketFillTheGaugeWithTheScore)
{
    InGameFixture s;
    s.Frame();
    s.view->Show();
    s.general->StartGame();
    s.game->NbActiveBall = 1000; // the level goes on
    s.game->BallsReduced = 5;
    // The score shown is the reduced balls plus the fourth argument, 5 + 40 = 45, which is still
    // below the first goal of 50.
    s.game->FinalCollectBall(nullptr, 0, 40, 40, false);
    EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextScore), "45");
    EXPECT_EQ(s.view->m_NbrStarCompleted, 0);
    // 5 + 46 = 51 passes the first goal, so one star is collected. The third argument is 41 here,
    // which shows that the score does not follow it.
    s.game->FinalCollectBall(nullptr, 0, 41, 46, false);
    EXPECT_EQ(InGameFixture::TextOf(s.view->m_TextScore), "51");
    EXPECT_EQ(s.view->m_NbrStarCompleted, 1);
    // The fill is animated, so it is read only after a quarter of a second, when it rests at 51 of
    // 200.
    s.RunFor(0.25);
    EXPECT_FLOAT_EQ(s.view->m_JaugeRemplissage->fillAmount(), 51.0f / 200.0f);
}

} // namespace
} // namespace bc
