#include "platform/render/WorldText.h"
#include "support/BucketFixture.h"

using namespace bc;
using namespace bc::test;

// Two steps played through the physics: the first bucket pours into the second, which pours into
// the final cup; every count, step change and the end of the level follow from the catches.
TEST(BucketPlay, BallsPourFromBucketToBucketIntoTheFinalCup)
{
    BucketFixture f;
    f.AddClickPlane(80);
    BallBucket& first = f.NewBucket({0, -12});
    BallBucket& second = f.NewBucket({0, -39});
    FinalBallBucket& cup = f.NewEnding(false, {0, -78});
    f.game->m_BallBucketList = {Ref<BallBucket>(&first), Ref<BallBucket>(&second)};
    f.game->m_NbrStep = 2;
    f.game->m_CurrentStep = -1;
    f.game->StepCompleted(); // the first balls are in: step 0
    first.NbBallInside = first.NbBallInsideBuffer = 20;
    f.general->StartGame();
    ASSERT_EQ(f.player->m_BallBucketControlled, &first);

    f.Pointer(PointerAction::Press, {0, -10});
    f.Pointer(PointerAction::Lift, {0, -10});
    for (int i = 0; i < 60 * 12 && f.game->m_CurrentStep == 0; ++i)
        f.Frame();
    ASSERT_EQ(f.game->m_CurrentStep, 1) << "caught " << second.NbBallInside;
    EXPECT_EQ(second.NbBallInside, 20);
    EXPECT_EQ(second.m_TextNbrBalls->text(), "20");
    EXPECT_EQ(first.NbBallInsideBuffer, 0);

    f.RunFor(1.6); // the second bucket comes down and control comes back
    EXPECT_NEAR(second.transform().position().y, -51, 1e-3);
    f.Pointer(PointerAction::Press, {0, -50});
    f.Pointer(PointerAction::Lift, {0, -50});
    for (int i = 0; i < 60 * 12 && f.general->m_GameState == GameStateList::playing; ++i)
        f.Frame();
    EXPECT_EQ(cup.NbBallInside, 20);
    EXPECT_EQ(cup.m_TextNbrBalls->text(), "20/50");
    EXPECT_EQ(GameManager::Score, 20);
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose) << "20 balls are short of the first star";
    EXPECT_TRUE(f.camera->m_AlreadyInfinalPosition);
}
