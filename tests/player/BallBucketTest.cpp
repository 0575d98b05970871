/*
 * Exercises a bucket's catching, releasing, counting, catch effects and its move down. Balls are
 * handed over through the fixture's Catch, so the receiving flags have to be set first for a catch
 * to count. The tests follow two tallies, NbBallInside and NbBallInsideBuffer, which may differ
 * from each other and from the number shown on the bucket.
 */
#include "gameplay/BallCollectFX.h"
#include "platform/render/WorldText.h"
#include "support/BucketFixture.h"

#include <climits>
#include <string>

using namespace bc;
using namespace bc::test;

namespace {

std::string Shown(const BallBucket& b)
{
    return b.m_TextNbrBalls->text();
}

} // namespace

TEST(BallBucket, CountsNeverShowNegativeWhileTheBalanceGoesBelowZero)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    bucket.m_IsReceiving = true;
    f.Catch(bucket, f.NewBall({0, -12}, 2));
    // The buffer grows by the ball's worth, here 2, while NbBallInside grows by one for each ball
    // object; the text follows the buffer.
    EXPECT_EQ(bucket.NbBallInsideBuffer, 2);
    EXPECT_EQ(bucket.NbBallInside, 1);
    EXPECT_EQ(Shown(bucket), "2");

    // A ball worth 2 is released as two balls of 1; requests still queued take the counts lower.
    for (int i = 0; i < 3; ++i)
        bucket.RemoveBall(f.NewBall({0, -12}), 1);
    // Three releases of 1 give 1 - 3 = -2 and 2 - 3 = -1. The counts keep the real balance and
    // only the text is held at 0.
    EXPECT_EQ(bucket.NbBallInside, -2);
    EXPECT_EQ(bucket.NbBallInsideBuffer, -1);
    EXPECT_EQ(Shown(bucket), "0");

    bucket.UpdateTextNbrBalls(-7);
    EXPECT_EQ(Shown(bucket), "0");
}

// A bucket already holding nearly the largest count keeps that count when more arrive.
TEST(BallBucket, ACountPastTheLargestStaysAtTheLargest)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    bucket.m_IsReceiving = true;
    // With room for only 5 more, a plain addition of 100 would overflow a signed int, which is
    // undefined behaviour in C++, so the sum has to be limited before it is stored.
    bucket.NbBallInsideBuffer = INT_MAX - 5;
    f.Catch(bucket, f.NewBall({0, -12}, 100));
    EXPECT_EQ(bucket.NbBallInsideBuffer, INT_MAX);
    EXPECT_EQ(Shown(bucket), std::to_string(INT_MAX));
}

TEST(BallBucket, RemoveAllBallsLeavesTheOldNumberUntilTheNextRefresh)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    bucket.m_IsReceiving = true;
    for (int i = 0; i < 4; ++i)
        f.Catch(bucket, f.NewBall({0, -12}));
    bucket.RemoveAllBalls();
    EXPECT_EQ(bucket.NbBallInsideBuffer, 0);
    EXPECT_EQ(bucket.NbBallInside, 0);
    // Clearing the counts does not rewrite the text, so code that needs the display to follow must
    // refresh it separately.
    EXPECT_EQ(Shown(bucket), "4");
}

TEST(BallBucket, ElevenCatchesWithinTheEffectTimeShowTenEffects)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    bucket.m_IsReceiving = true;
    ASSERT_EQ(bucket._resultFXCache.size(), size_t(BallBucket::kFxCacheSize));
    // One catch more than the cache can show: the frames run after the 3rd, 6th and 9th catches,
    // so no effect has ended when the 11th arrives.
    for (int i = 0; i < 11; ++i) {
        f.Catch(bucket, f.NewBall({0, -12}));
        if (i % 3 == 2) f.Frame(); // spread over a few frames, well within 0.2 s
    }
    EXPECT_EQ(bucket.ShownEffectCount(), 10);
    int restarts = 0;
    for (auto& fx : bucket._resultFXCache)
        restarts += fx->restarts;
    // Ten restarts in total mean that the 11th catch was dropped rather than restarting an effect
    // that was still running.
    EXPECT_EQ(restarts, 10);

    f.RunFor(0.25);
    EXPECT_EQ(bucket.ShownEffectCount(), 0);
    f.Catch(bucket, f.NewBall({0, -12}));
    EXPECT_EQ(bucket.ShownEffectCount(), 1);
    // Each effect is placed at the bucket, as wide as the cup.
    for (auto& fx : bucket._resultFXCache)
        if (fx->gameObject().activeSelf()) {
            EXPECT_EQ(fx->transform().position(), bucket.transform().position());
            EXPECT_EQ(fx->transform().localScale(), (Vec3{3, 3, 3}));
        }
}

TEST(BallBucket, ABallIsOfferedOnceAndOnlyReceivingBucketsTakeIt)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    Ball& ball = f.NewBall({0, -12});
    f.Catch(bucket, ball); // idle: ignored, but the ball has now met this bucket
    EXPECT_EQ(bucket.NbBallInside, 0);
    EXPECT_EQ(ball.GetPoolObjectState(), PoolObjectState::Enabled);
    bucket.m_IsReceiving = true;
    f.Catch(bucket, ball);
    // Turning the bucket on afterwards does not help: the ball was used up for this bucket by the
    // first meeting, until it is reset.
    EXPECT_EQ(bucket.NbBallInside, 0);

    // Reused by the pool, the same ball can be caught by the same bucket.
    ball.Reset();
    f.Catch(bucket, ball);
    EXPECT_EQ(bucket.NbBallInside, 1);
    EXPECT_EQ(ball.GetPoolObjectState(), PoolObjectState::ReadyToEnable);
    EXPECT_EQ(bucket.m_BallInsideList.size(), 1u);
}

TEST(BallBucket, CatchesReportToTheLevelControllerExceptExtraBalls)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    // Keeps the two catches well short of the number of balls in play.
    f.game->NbActiveBall = 100;
    bucket.m_IsReceiving = true;
    f.Catch(bucket, f.NewBall({0, -12}));
    f.Catch(bucket, f.NewBall({0, -12}));
    EXPECT_EQ(f.game->NbCollectedBall, 2);
    EXPECT_TRUE(f.game->m_WaitingForBalls);

    bucket.m_IsReceiving = false;
    bucket.m_IsReceivingExtraBalls = true;
    f.Catch(bucket, f.NewBall({0, -12}, 3));
    EXPECT_EQ(f.game->NbCollectedBall, 2);
    // Extra balls still fill the bucket by their worth, 2 + 3 = 5, although the controller's
    // collected count stays at 2.
    EXPECT_EQ(bucket.NbBallInsideBuffer, 5);
    EXPECT_EQ(Shown(bucket), "5");
}

TEST(BallBucket, ReleasingAddsTheSkippedBallsToTheReducedTally)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket();
    bucket.m_IsReceiving = true;
    for (int i = 0; i < 5; ++i)
        f.Catch(bucket, f.NewBall({0, -12}));
    bucket.m_IsReceiving = false;
    Ball& out = f.NewBall({0, -12});
    // One ball stands for three here: the other two go to the reduced tally, while both bucket
    // counts drop by just one, from 5 to 4.
    bucket.RemoveBall(out, 3);
    EXPECT_EQ(f.game->BallsReduced, 2);
    EXPECT_EQ(bucket.NbBallInside, 4);
    EXPECT_EQ(bucket.NbBallInsideBuffer, 4);
    // The ball leaves through the spout, then falls freely.
    EXPECT_EQ(out.gameObject().parent(), &bucket.gameObject());
    f.RunFor(0.4);
    EXPECT_EQ(out.gameObject().parent(), nullptr);
    EXPECT_LT(out.transform().position().y, bucket.transform().position().y - 2);
}

TEST(BallBucket, MovesDownTwelveUnitsAfterHalfASecond)
{
    BucketFixture f;
    BallBucket& bucket = f.NewBucket({0, -39});
    bucket.MoveMeDown();
    f.RunFor(0.45);
    EXPECT_FLOAT_EQ(bucket.transform().position().y, -39);
    // At 1.55 s in total the delay and the move are both over, and -39 - 12 gives -51.
    f.RunFor(1.1);
    EXPECT_NEAR(bucket.transform().position().y, -51, 1e-3);
}
