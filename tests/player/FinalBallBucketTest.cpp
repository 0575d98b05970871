/*
 * Drives the final cup through a fixture that supplies balls, game state, camera and clock, and
 * checks what each catch changes: the score, the counters, the list of held balls, the sinking
 * floor, the effects and the stars. Balls are mostly put in with Catch, while ForceReceiveBall
 * stands for a credit from a slot. Many tests first raise NbActiveBall to 100000 so that the
 * catches do not end the level. Movements and fades take time, so the tests run the clock before
 * they read final positions.
 */
#include "gameplay/BreakableWallPart.h"
#include "platform/render/WorldText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "player/FinalBreakableWall.h"
#include "support/BucketFixture.h"

#include <algorithm>

using namespace bc;
using namespace bc::test;

namespace {

/// Catches `n` fresh balls in `bucket` through its catch test.
void CatchMany(BucketFixture& f, FinalBallBucket& bucket, int n)
{
    // Each turn takes a new ball, so `n` catches are `n` different balls, all caught without the
    // clock moving between them.
    for (int i = 0; i < n; ++i)
        f.Catch(bucket, f.NewBall(bucket.transform().position()));
}

std::string Shown(const FinalBallBucket& b)
{
    return b.m_TextNbrBalls->text();
}

} // namespace

TEST(FinalBallBucket, TheCupKeepsTheThresholdAndHandsTheOldestBack)
{
    BucketFixture f(BucketFixtureOptions::Threshold(200, 260));
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000; // the level goes on
    f.game->m_GoalStar3 = 1000;    // and the cup does not burst at 200
    std::vector<Ball*> caught;
    // One ball more than the threshold of 200, so exactly one ball has to leave the cup.
    for (int i = 0; i < 201; ++i) {
        Ball& b = f.NewBall(bucket.transform().position());
        caught.push_back(&b);
        f.Catch(bucket, b);
    }
    // The 201st sends the oldest back to the pool; the score keeps every ball.
    EXPECT_EQ(bucket.m_BallInsideList.size(), 200u);
    EXPECT_EQ(caught[0]->GetPoolObjectState(), PoolObjectState::ReadyToEnable);
    EXPECT_EQ(caught[1]->GetPoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(bucket.m_BallInsideList.front().Get(), caught[1]);
    EXPECT_EQ(bucket.m_BallInsideList.back().Get(), caught[200]);
    // Trimming shortens only the list: this counter and the score stay at 201 while 200 balls are
    // held.
    EXPECT_EQ(bucket.NbBallInsideBuffer, 201);
    EXPECT_EQ(GameManager::Score, 201);
}

// The list may still name a ball that has since left the cup and begun a new life in play. With a
// threshold of 2, the third catch trims the oldest entry, which is that ball, and it must stay
// enabled where it now is.
TEST(FinalBallBucket, ABallThatLeftTheCupAndWasReusedIsNotPulledBack)
{
    BucketFixture f(BucketFixtureOptions::Threshold(2));
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000;
    Ball& first = f.NewBall(bucket.transform().position());
    f.Catch(bucket, first);
    CatchMany(f, bucket, 1);
    // Lost out of the cup and brought into play again elsewhere (the pool hands it out at once).
    f.balls->RemoveBall(first);
    Ball& again = f.NewBall({0, 0});
    // The rest of the test means something only if the pool returned the very same object.
    ASSERT_EQ(&again, &first);
    CatchMany(f, bucket, 1);
    EXPECT_EQ(first.GetPoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(bucket.m_BallInsideList.size(), 2u);
}

TEST(FinalBallBucket, TheScoreTextCountsTheReducedBallsAgainstTheFirstGoal)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000;
    // Reduced balls are a head start on the score text: 7 at first, then 7 + 1 + 29 = 37 after a
    // plain ball and one worth 29. NbCollectedBall counts the balls themselves, so it ends at 2.
    f.game->BallsReduced = 7;
    f.game->UpdateGoal(0);
    EXPECT_EQ(Shown(bucket), "7/50");
    CatchMany(f, bucket, 1);
    f.Catch(bucket, f.NewBall(bucket.transform().position(), 29));
    EXPECT_EQ(Shown(bucket), "37/50");
    EXPECT_EQ(GameManager::Score, 37);
    EXPECT_EQ(f.game->NbCollectedBall, 2);
}

TEST(FinalBallBucket, ThePachinkoLockOpensAtTheGoalNotBefore)
{
    // Run with and without an advert before the ending. In both cases 9 reduced balls and 40
    // catches show 49, one short of the goal of 50, and the lock must stay shut.
    for (bool advertFirst : {false, true}) {
        BucketFixture f(BucketFixtureOptions::Sdk());
        RemoteConfigLoader::PachinkoEndingConfig.ShowFSBeforeEnd = advertFirst;
        FinalBallBucket& bucket = f.NewEnding(true);
        f.game->NbActiveBall = 100000;
        f.game->BallsReduced = 9;
        CatchMany(f, bucket, 40); // shows 49/50
        EXPECT_FALSE(bucket.PachinkoStarted) << advertFirst;
        EXPECT_TRUE(f.sdk->Adverts().empty()) << advertFirst;
        CatchMany(f, bucket, 1); // 50/50
        // With the advert, reaching the goal only asks for it. The lock opens once the advert has
        // ended, a frame later, so the state is checked on both sides of that frame.
        if (advertFirst) {
            EXPECT_FALSE(bucket.PachinkoStarted);
            ASSERT_EQ(f.sdk->Adverts().size(), 1u);
            EXPECT_EQ(f.sdk->Adverts().back().placement, "Pachinko_FS");
            f.Frame(); // the advert ends
        }
        ASSERT_TRUE(bucket.PachinkoStarted) << advertFirst;
        EXPECT_FALSE(bucket.m_N1->activeSelf());
        EXPECT_FALSE(bucket.m_N2->activeSelf());
        for (auto& a : bucket._pachinkoAnimations)
            EXPECT_TRUE(a->enabled());
        EXPECT_TRUE(f.camera->m_AlreadyInfinalPosition);
        // Opening the lock puts the time for receiving balls about 5 seconds ahead of now.
        EXPECT_NEAR(f.game->m_TimingReceiveBall, f.engine.time().time() + 5, 0.05);
        // The open cup lets balls through to the field without counting them.
        CatchMany(f, bucket, 3);
        // 40 catches and the one that opened the lock make 41; the three that came after add
        // nothing.
        EXPECT_EQ(bucket.NbBallInside, 41);
    }
}

TEST(FinalBallBucket, TheNormalCupHasNoLockAndLooksAtTheFirstBall)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000;
    CatchMany(f, bucket, 1);
    EXPECT_TRUE(f.camera->m_AlreadyInfinalPosition);
    // The first catch sends the camera on its way, and after 3.1 seconds it has come to rest 7
    // units above the bucket.
    f.RunFor(3.1);
    EXPECT_NEAR(f.camera->transform().position().y, bucket.transform().position().y + 7, 1e-3);
    // That makes 61 balls, well past the goal of 50 that would open a pachinko lock.
    CatchMany(f, bucket, 60);
    EXPECT_FALSE(bucket.PachinkoStarted);
    EXPECT_TRUE(bucket.m_N1->activeSelf());
}

TEST(FinalBallBucket, TheFloorSinksWithTheBallsDownToItsDeepest)
{
    struct Case {
        int balls;
        float depth;
    };
    // The depth grows with the balls up to the first goal of 50 and then stops: 25 balls give 4 *
    // 25 / 50 = 2, while 50 and 70 both give the full 4.
    for (const Case c : {Case{25, 2.0f}, Case{50, 4.0f}, Case{70, 4.0f}}) {
        BucketFixture f;
        FinalBallBucket& bucket = f.NewEnding(false);
        f.game->NbActiveBall = 100000;
        ASSERT_FLOAT_EQ(bucket.m_HauteurStepMax, 4.0f);
        CatchMany(f, bucket, c.balls);
        // The floor glides down: it is still short of its depth after 0.25 seconds and has arrived
        // by 0.55.
        f.RunFor(0.25);
        EXPECT_GT(bucket.m_N1->transform().localPosition().y, -c.depth + 0.01f) << c.balls;
        f.RunFor(0.3);
        EXPECT_NEAR(bucket.m_N1->transform().localPosition().y, -c.depth, 1e-4) << c.balls;
        // The colliders stretch as the floor sinks, so that they reach down to it: a depth of 2
        // gives a scale of 3.
        EXPECT_NEAR(bucket.m_NColliders->transform().localScale().y, 1 + c.depth, 1e-4) << c.balls;
        EXPECT_NEAR(bucket.m_NColliderTrigger->transform().localScale().y, 1 + c.depth, 1e-4) << c.balls;
    }
}

TEST(FinalBallBucket, CatchEffectsAreReusedAndNeverMoreThanTen)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000;
    // Eleven catches at the same instant ask for one effect more than the limit of ten.
    CatchMany(f, bucket, 11);
    EXPECT_EQ(bucket.ShownEffectCount(), 10);
    f.RunFor(0.15);
    EXPECT_EQ(bucket.ShownEffectCount(), 0);
    // Effects sit on the floor: the floor node lowered by the cup height.
    CatchMany(f, bucket, 1);
    // The cache also holds hidden effects left from earlier catches, so only the active ones are
    // compared with the floor.
    for (auto& fx : bucket._resultFXCache) {
        if (fx->activeSelf()) {
            EXPECT_NEAR(fx->transform().position().y, bucket.m_N1->transform().position().y - 3, 1e-4);
        }
    }
}

TEST(FinalBallBucket, StarsBurstTheCupWhenThePachinkoOptionsRemoveObstacles)
{
    struct Case {
        bool removeObstacles;
        int afterStar1, afterStar2, afterStar3;
    };
    // Not guarded: with the options every star bursts again, star 3 twice.
    for (const Case c : {Case{false, 0, 0, 1}, Case{true, 1, 2, 4}}) {
        BucketFixture f;
        RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true;
        RemoteConfigLoader::PachinkoEndingConfig.RemoveObstacles = c.removeObstacles;
        RemoteConfigLoader::EndGameSpeedConfig.UseSlopedEnding = true;
        FinalBallBucket& bucket = f.NewEnding(false);
        int bursts = 0;
        int* counter = &bursts;
        // Replaces the explosion with a counter. It holds a pointer, so copies of the callable
        // still add to the same count.
        bucket.m_FxBucketExplosion = [counter](GameObject&) { ++*counter; };
        std::array<Ref<GameObject>, 2> slides{Ref<GameObject>(&f.engine.CreateObject("SlideR")),
                                              Ref<GameObject>(&f.engine.CreateObject("SlideL"))};
        bucket.Init(3, 3, slides);
        // Each call earns at most one star, even when the count covers more. The first 200 brings
        // star 2 and the same 200 again brings star 3, so the expected bursts with the options go
        // 1, 2, 4.
        f.game->UpdateStarsCollected(50);
        EXPECT_EQ(bursts, c.afterStar1) << c.removeObstacles;
        f.game->UpdateStarsCollected(200);
        EXPECT_EQ(bursts, c.afterStar2) << c.removeObstacles;
        f.game->UpdateStarsCollected(200);
        EXPECT_EQ(bursts, c.afterStar3) << c.removeObstacles;
        EXPECT_TRUE(bucket.m_IsExplosed);
        EXPECT_FALSE(bucket.m_CupObject->activeSelf());
        EXPECT_FALSE(slides[0]->activeSelf());
        EXPECT_FALSE(slides[1]->activeSelf());
        EXPECT_TRUE(bucket.m_SteepGround->activeSelf());
        EXPECT_FALSE(bucket.m_FlatGround->activeSelf());
        // A burst cup still counts, but its show is over.
        f.game->NbActiveBall = 100000;
        // The count is read after the burst because only the increase of 3 matters here.
        const int inside = bucket.NbBallInside;
        CatchMany(f, bucket, 3);
        EXPECT_EQ(bucket.NbBallInside, inside + 3);
        EXPECT_EQ(bucket.ShownEffectCount(), 0);
    }
}

TEST(FinalBallBucket, TheLevelControllerFillsTheGaugesAndTheRowFadesIn)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    GameObject& row = f.engine.CreateObject("Stars");
    auto& group = row.AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    bucket.m_GroupStars = &group;
    for (auto& gauge : bucket.m_ImageStar) {
        auto& image = f.engine.CreateObject("Star", &row).AddComponent<UIImage>();
        image.SetFillAmount(0);
        gauge = &image;
    }
    // A gauge fills over the stretch between its goal and the one before. The goals are 50, 125
    // and 200, so 25 balls fill star 1 to 25 / 50 and, later, 100 balls fill star 2 to (100 - 50)
    // / (125 - 50).
    f.game->UpdateStarsCollected(25);
    EXPECT_FLOAT_EQ(bucket.m_ImageStar[0]->fillAmount(), 0.5f);
    // The first update also starts the fade of the row, which is about half done after 0.25
    // seconds and complete by 0.55.
    f.RunFor(0.25);
    EXPECT_GT(group.alpha(), 0.3f);
    EXPECT_LT(group.alpha(), 0.7f);
    f.RunFor(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1);

    f.game->UpdateStarsCollected(50);
    EXPECT_FLOAT_EQ(bucket.m_ImageStar[0]->fillAmount(), 1);
    EXPECT_EQ(bucket.m_ImageStar[0]->color(), bucket.m_ColorStarCompleted);
    f.game->UpdateStarsCollected(100);
    EXPECT_FLOAT_EQ(bucket.m_ImageStar[1]->fillAmount(), 50.0f / 75.0f);
    EXPECT_FLOAT_EQ(bucket.m_ImageStar[2]->fillAmount(), 0);
    // The completed gauge pulses and settles back.
    f.RunFor(0.3);
    EXPECT_NEAR(bucket.m_ImageStar[0]->transform().localScale().x, 1, 1e-4);
}

TEST(FinalBallBucket, ACreditFromASlotScoresButNeverEndsTheLevel)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(true);
    f.general->m_GameState = GameStateList::playing;
    // The active count is kept tiny while the slot credits 5, so a credit that took part in the
    // end-of-level check would show up as a change of state.
    f.game->NbActiveBall = 1;
    bucket.ForceReceiveBall(f.NewBall(), 5);
    EXPECT_EQ(bucket.NbBallInside, 5);
    EXPECT_EQ(bucket.NbBallInsideBuffer, 5);
    EXPECT_EQ(bucket.pachinkoBalls, 5);
    EXPECT_EQ(GameManager::Score, 5);
    EXPECT_EQ(f.general->m_GameState, GameStateList::playing);
    EXPECT_TRUE(f.game->m_WaitingForBalls);
    // A credit makes the level wait for further balls for one more second from now.
    EXPECT_NEAR(f.game->m_TimingReceiveBall, f.engine.time().time() + 1, 1e-6);
}

TEST(FinalBallBucket, TheBreakableWallSagsWithItsChargeTrimsAtTheRatioAndBreaksInsteadOfTheCup)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    GameObject& wallObject =
        f.engine.Instantiation(BuildFinalBreakableWall, bucket.transform().position(), 0, nullptr, "Wall");
    FinalBreakableWall& wall = *wallObject.GetComponent<FinalBreakableWall>();
    bucket.m_FinalBreakableWall = &wall;
    f.game->m_GoalRatioStar3 = 4.5f; // 4 balls fill it; rounds to 4 (halves to even)
    bucket.InitBreakableWall(3.7f);
    ASSERT_EQ(wall.m_WallPartList.size(), 3u);
    EXPECT_EQ(bucket.TrimThreshold(), 4);
    // The borders at the two outer ends of the row of segments are hidden, while the first segment
    // keeps the one on its inner side.
    EXPECT_FALSE(wall.m_WallPartList[0]->m_BorderLeft->activeSelf());
    EXPECT_TRUE(wall.m_WallPartList[0]->m_BorderRight->activeSelf());
    EXPECT_FALSE(wall.m_WallPartList[2]->m_BorderRight->activeSelf());

    f.game->NbActiveBall = 100000;
    CatchMany(f, bucket, 3);
    f.RunFor(0.6);
    // The charge is the share of the unrounded ratio, 3 / 4.5 or about 0.67, although trimming
    // uses the rounded 4.
    EXPECT_NEAR(wall.m_Charge, 3 / 4.5f, 1e-4);
    EXPECT_LT(wall.m_HauteurMin, -1.0f);
    CatchMany(f, bucket, 1); // the score text follows the sag at each refresh
    EXPECT_FLOAT_EQ(bucket.m_TextNbrBalls->transform().localPosition().y, wall.m_HauteurMin);
    EXPECT_FLOAT_EQ(bucket.m_N1->transform().localPosition().y, 0); // the floor does not move
    CatchMany(f, bucket, 2);
    // Six balls were caught in all and the threshold of 4 sent two of them back.
    EXPECT_EQ(bucket.m_BallInsideList.size(), 4u);

    // One star is earned at each call, so it takes three for the third star to break the wall. The
    // cup object stays active, unlike in the variant without a wall.
    f.game->UpdateStarsCollected(200);
    f.game->UpdateStarsCollected(200);
    f.game->UpdateStarsCollected(200);
    EXPECT_TRUE(wall.m_IsExplosed);
    EXPECT_TRUE(bucket.m_IsExplosed);
    EXPECT_TRUE(bucket.m_CupObject->activeSelf());
    EXPECT_FLOAT_EQ(bucket.m_TextNbrBalls->transform().localPosition().y, -8.17f);
    f.RunFor(1.1);
    // The list keeps its entries after the pieces are destroyed, and each reference then tests
    // false.
    for (auto& part : wall.m_WallPartList)
        EXPECT_FALSE(part) << "the pieces are gone after their flight";
}

// Balls that carry several from a pour earn the stars the balls they stand for would have, but the
// level still waits for every physical ball before it ends.
TEST(FinalBallBucket, CarriedBallsCountForTheStarsButTheLevelWaitsForEveryBall)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    f.general->m_GameState = GameStateList::playing;
    // The return type is spelled out because a deduced one would be a Ball by value, not a
    // reference to the ball in play.
    auto carrying = [&f](int n) -> Ball& {
        Ball& b = f.NewBall({0, -80}, n);
        b.m_CarriedBalls = n;
        return b;
    };
    Ball& first = carrying(60);
    Ball& second = carrying(80);
    Ball& third = f.NewBall({0, -80}, 70); // worth 70, carrying none: one ball for the stars
    ASSERT_EQ(f.game->NbActiveBall, 3);
    f.Catch(bucket, first);
    EXPECT_EQ(f.game->m_NbrStarsCollected, 1) << "60 balls reached the cup: the first goal of 50";
    EXPECT_EQ(bucket.NbBallInside, 1);
    f.Catch(bucket, second);
    EXPECT_EQ(f.game->m_NbrStarsCollected, 2) << "140 of 125";
    EXPECT_EQ(f.general->m_GameState, GameStateList::playing) << "one physical ball is still on its way";
    f.Catch(bucket, third);
    EXPECT_EQ(GameManager::Score, 210);
    EXPECT_EQ(f.general->m_GameState, GameStateList::win);
    // The stars count 60 + 80 + 1 = 141, since the third ball carries none, while the score adds
    // what the balls are worth: 60 + 80 + 70 = 210.
    EXPECT_EQ(f.game->m_NbrStarsCollected, 2) << "141 balls for the stars: short of 200";

    // A slot credits each carried ball with its multiplier.
    BucketFixture g;
    FinalBallBucket& pachinko = g.NewEnding(true);
    g.general->m_GameState = GameStateList::playing;
    Ball& heavy = g.NewBall({}, 4);
    heavy.m_CarriedBalls = 4;
    pachinko.ForceReceiveBall(heavy, 5);
    // Worth and carried count are both 4, yet the credit is 4 * 5 = 20: the two are not multiplied
    // with each other.
    EXPECT_EQ(pachinko.NbBallInsideBuffer, 20);
    EXPECT_EQ(pachinko.NbBallInside, 20);
}
