/*
 * Checks a gauge that shows how near the level's score is to a best score. Play sets the best
 * score and the threshold on the manager before it taps the play button, Score then reports the
 * ball count and runs a frame, and Shown and Sent read what came of it in the view and the
 * analytics. These helpers go through the scene's instances, so a fixture must be alive before
 * they are called.
 */
#include "core/CohortNames.h"
#include "meta/InTheTopManager.h"
#include "meta/InTheTopView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/GameSceneFixture.h"
#include "views/MainMenuView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::GameSceneOptions;

namespace {

/// Starts the level and has the final bucket count `balls` (in three reports, a star each at most)
/// without ending it, as balls keep arriving.
void Score(GameSceneFixture& f, int balls)
{
    GameManager& game = f.Game();
    game.NbActiveBall = 1 << 20;
    for (int i = 0; i < 3; ++i)
        game.FinalCollectBall(nullptr, 0, balls, balls, false);
    f.Frame();
}

GameSceneOptions InCohort(std::string cohort = {})
{
    GameSceneOptions o;
    o.cohort = std::move(cohort);
    return o;
}

InTheTopView& TopView()
{
    return *InTheTopView::Instance();
}

bool Shown()
{
    const InTheTopView& view = TopView();
    // A gauge that is still fading counts as not shown: its object must be active and its group's
    // alpha exactly 1.
    return view.m_JaugeObject->activeInHierarchy() &&
           view.gameObject().GetComponent<CanvasGroup>()->alpha() == 1.0f;
}

int Sent(GameSceneFixture& f, const std::string& name)
{
    return int(std::count_if(f.sdk->Events().begin(), f.sdk->Events().end(),
                             [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void Play(GameSceneFixture& f, float best, float seuil)
{
    InTheTopManager& top = *InTheTopManager::Instance();
    top.m_BestScore = best;
    top.m_SeuilScore = seuil;
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
}

} // namespace

TEST(InTheTop, TheGaugeAtHalfTheBestScoreReadsNinety)
{
    EXPECT_FLOAT_EQ(InTheTopManager::EasedCoef(500, 1000), 0.875f);
    // The number runs from 30 at 0.05 to 99 at 1 and is held at both ends. Here 30 + 69 * (0.875 -
    // 0.05) / 0.95 gives 89.9, which reads as 90.
    EXPECT_EQ(InTheTopView::NumberFor(0.875f), 90);
    EXPECT_EQ(InTheTopView::NumberFor(0.05f), 30);
    EXPECT_EQ(InTheTopView::NumberFor(0), 30);
    EXPECT_EQ(InTheTopView::NumberFor(1), 99);
    EXPECT_EQ(InTheTopView::NumberFor(8), 99);

    GameSceneFixture f;
    Play(f, 1000, 15);
    InTheTopView& view = TopView();
    view.m_RotationMinMax = {80, -80};
    Score(f, 500);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(view.m_Text->text(), "90%");
    const float t = (0.875f - 0.05f) / 0.95f;
    // With t = 0.868 the needle stands 0.921 of the way from 80 to -80 degrees, at about -67.4.
    EXPECT_NEAR(view.m_FlecheTransform->transform().localRotation(), 80 - 160 * (0.4f + 0.6f * t), 1e-3f);
    EXPECT_EQ(Sent(f, "MaxInTheTopReached"), 0);
}

TEST(InTheTop, FullOnceTheBestScoreIsPassedAndReportedOnce)
{
    GameSceneFixture f;
    Play(f, 1000, 15);
    Score(f, 1200);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TopView().m_Text->text(), "99%");
    Score(f, 1500);
    f.RunFor(0.5);
    EXPECT_EQ(TopView().m_Text->text(), "99%");
    EXPECT_EQ(Sent(f, "MaxInTheTopReached"), 1);
    EXPECT_TRUE(InTheTopManager::Instance()->m_MaxReached);

    f.Game().EndGame(); // the level is won: the gauge goes a second later
    // The two checks, 0.8 s and 1.2 s after the end, lie on either side of that second.
    f.RunFor(0.8);
    EXPECT_TRUE(Shown());
    f.RunFor(0.4);
    EXPECT_FALSE(Shown());
}

TEST(InTheTop, NotShownBelowTheThresholdNorInThePreviousVersion)
{
    struct Case {
        std::string cohort;
        int balls;
        bool shown;
    };
    // Three stars at 200; the gauge needs more than 200 + 15.
    for (const Case& c :
         {Case{"", 215, false}, Case{"", 216, true}, Case{CohortNames::PreviousVersion_1_6, 900, false}}) {
        SCOPED_TRACE(c.cohort + " " + std::to_string(c.balls));
        // A new scene for each case keeps the gauge and events of one case out of the next.
        GameSceneFixture f(InCohort(c.cohort));
        Play(f, 1000, 15);
        Score(f, c.balls);
        f.RunFor(0.2);
        // With all three stars in, a hidden gauge is down to the threshold or the cohort and not
        // to a missing star.
        ASSERT_EQ(f.Game().m_NbrStarsCollected, 3);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Sent(f, "MaxInTheTopReached"), 0);
    }
}

// The gauge lies over the level, where the bucket is dragged from: a press there is the bucket's.
TEST(InTheTop, TheShownGaugeTakesNoTouch)
{
    GameSceneFixture f;
    Play(f, 1000, 15);
    Score(f, 600);
    ASSERT_TRUE(Shown());
    Renderer& renderer = *f.engine.GetModule<Renderer>();
    Canvas& canvas = *TopView().gameObject().GetComponentInParent<Canvas>();
    // The rects must be laid out for the current screen size before points are converted through
    // them.
    canvas.Layout(renderer.ScreenSize());
    const UIRect& rect = *TopView().m_JaugeObject->GetComponent<UIRect>();
    // The centre and two opposite corners, taken 8 units inside so that no point falls on the very
    // edge.
    for (const Vec2 local :
         {rect.rect().center(), rect.rect().min() + Vec2{8, 8}, rect.rect().max() - Vec2{8, 8}}) {
        const Vec2 screen = rect.localToScreen().Apply(local);
        for (const UIHit& hit : renderer.RaycastUI(screen))
            EXPECT_NE(hit.object->GetComponentInParent<InTheTopView>(), &TopView()) << hit.object->name;
    }
}
