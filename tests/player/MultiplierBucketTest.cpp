/*
 * Checks that a ball touching a multiplier slot is credited to the final bucket once, multiplied,
 * and then destroyed, and that the slot's effect is held back between close hits.
 */
#include "player/MultiplierBucket.h"
#include "support/BucketFixture.h"

using namespace bc;
using namespace bc::test;

TEST(MultiplierBucket, CreditsTheFinalBucketAndTakesTheBallOutForGood)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(true);
    f.game->NbActiveBall = 100000;
    GameObject& o = f.engine.CreateObject("Slot");
    MultiplierBucket& slot = o.AddComponent<MultiplierBucket>();
    slot.Multiplier = 5;
    slot._bucket = &bucket;

    Ball& ball = f.NewBall();
    // A Ref can be tested after its object is destroyed, where the plain reference would dangle.
    const Ref<GameObject> ballObject(ball.gameObject());
    slot.ActivateObstacle(ball);
    slot.ActivateObstacle(ball); // a second slot touched in the same step credits nothing more
    // One ball times 5; a second credit would make it 10.
    EXPECT_EQ(bucket.NbBallInside, 5);
    EXPECT_EQ(bucket.NbBallInsideBuffer, 5);
    f.Frame();
    EXPECT_FALSE(ballObject) << "destroyed, not handed back to the pool";
}

TEST(MultiplierBucket, TheEffectRestartsAtMostEveryFifthOfASecond)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(true);
    f.game->NbActiveBall = 100000;
    MultiplierBucket& slot = f.engine.CreateObject("Slot").AddComponent<MultiplierBucket>();
    slot._bucket = &bucket;
    f.RunFor(1);
    slot.ActivateObstacle(f.NewBall());
    const double first = slot.lastEffectTime;
    EXPECT_DOUBLE_EQ(first, f.engine.time().time());
    // Only 0.1 s after the first effect, so the time stays; the next hit comes at 0.25 s, past the
    // 0.2 s limit.
    f.RunFor(0.1);
    slot.ActivateObstacle(f.NewBall());
    EXPECT_DOUBLE_EQ(slot.lastEffectTime, first);
    f.RunFor(0.15);
    slot.ActivateObstacle(f.NewBall());
    EXPECT_DOUBLE_EQ(slot.lastEffectTime, f.engine.time().time());
}
