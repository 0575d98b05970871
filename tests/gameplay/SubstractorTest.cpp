/*
 * Checks how a subtracting gate and a ball use up each other's value. The tests call the gate's
 * handlers themselves instead of waiting for a contact, so each meeting happens at a known moment.
 * Where the level has to go on, another ball is kept in play, because losing the last one loses
 * the level.
 */
#include "support/PlayFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/Substractor.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;

namespace {

Substractor& MakeGate(Engine& engine, int amount)
{
    GameObject& o = engine.CreateObject("Gate");
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({6, 2});
    box.SetTrigger(true);
    auto& gate = o.AddComponent<Substractor>();
    gate.m_prefixOperator = "-";
    gate.UpdateOperator(amount);
    return gate;
}

struct SubstractorTest : ::testing::Test {
    PlayFixture f;
    void SetUp() override { f.general->m_GameState = GameStateList::playing; }
    // Gravity is off so that a ball stays where it was put and does not drop while a test runs
    // frames.
    Ball& Worth(int value, Vec3 pos = {3, 3, 0})
    {
        Ball& b = *f.Spawn(1, pos).front();
        b.SetBallValue(value);
        b.m_Rigidbody->SetGravityScale(0);
        return b;
    }
};

} // namespace

TEST_F(SubstractorTest, ThreeWaysABallMeetsAMinusFive)
{
    struct Case {
        int value;
        bool ballStays;
        int ballLeft;
        bool gateStays;
        const char* shown;
    };
    // Against a gate of 5, a ball worth 5 uses up itself and the gate. One worth 3 is taken and
    // leaves the gate at 5 - 3 = 2. One worth 8 goes on with 3 and the gate is gone. A used-up
    // gate keeps its last text, hence "-5" in the first and third cases.
    const Case cases[] = {
        {5, false, 0, false, "-5"},
        {3, false, 0, true, "-2"},
        {8, true, 3, false, "-5"},
    };
    for (const Case& c : cases) {
        Ball& keeper = Worth(1); // another ball in play, so no loss here
        (void)keeper;
        Substractor& gate = MakeGate(f.engine, 5);
        Ball& ball = Worth(c.value);
        // Read anew for each case, since the cases share one game. The counter rises by one per
        // meeting, whatever the values, even when the ball stays in play.
        const int destroyed = f.game->NbDestroyedBall;
        gate.ActivateObstacle(ball);
        EXPECT_EQ(f.game->NbDestroyedBall, destroyed + 1) << "worth " << c.value;
        EXPECT_EQ(ball.GetPoolObjectState() == PoolObjectState::Enabled, c.ballStays) << "worth " << c.value;
        if (c.ballStays) {
            EXPECT_EQ(ball.BallValue(), c.ballLeft);
        }
        EXPECT_EQ(!gate.gameObject().IsDestroyed(), c.gateStays) << "worth " << c.value;
        EXPECT_EQ(gate.DisplayedText(), c.shown);
        EXPECT_EQ(f.general->m_GameState, GameStateList::playing);
        f.Frames(1);
    }
}

TEST_F(SubstractorTest, EachBallIsTakenOnce)
{
    Worth(1);
    Substractor& gate = MakeGate(f.engine, 5);
    Ball& ball = Worth(8);
    gate.ActivateObstacle(ball);
    ASSERT_EQ(ball.BallValue(), 3);
    // The ball now has 3, less than the gate's 5, so a second meeting that counted would take it
    // out of play.
    gate.ActivateObstacle(ball);
    EXPECT_EQ(ball.BallValue(), 3);
}

TEST_F(SubstractorTest, TheLastBallInPlayAbsorbedLosesTheLevel)
{
    Substractor& gate = MakeGate(f.engine, 5);
    // The level counts more active balls than the gate destroys, so only the empty pool decides.
    f.game->NbActiveBall = 10;
    // No other ball is in play here, and 2 is less than the gate's 5, so the gate takes the only
    // one.
    Ball& ball = Worth(2);
    gate.ActivateObstacle(ball);
    EXPECT_FALSE(f.balls->IsBallInGame());
    EXPECT_EQ(f.general->m_GameState, GameStateList::lose);
}

TEST_F(SubstractorTest, AUsedUpGateTakesNoOtherBallInTheSameStep)
{
    Worth(1);
    Substractor& gate = MakeGate(f.engine, 5);
    Ball& first = Worth(5, {0, 0, 0});
    Ball& second = Worth(5, {0.5f, 0, 0});
    // Both contacts arrive with no frame between them. The first ball's 5 uses up the gate, which
    // must then ignore the second, although its object has not been through a frame since.
    gate.OnTriggerEnter2D(*first.m_Collider);
    gate.OnTriggerEnter2D(*second.m_Collider);
    EXPECT_EQ(first.GetPoolObjectState(), PoolObjectState::ReadyToEnable);
    EXPECT_EQ(second.GetPoolObjectState(), PoolObjectState::Enabled);
    EXPECT_EQ(second.BallValue(), 5);
}

// A ball that carries several from a pour loses to the gate the balls it would have taken one by one.
TEST_F(SubstractorTest, ACarryingBallLeavesTheGateCarryingWhatGotThrough)
{
    struct Case {
        int value, carried, carriedLeft;
    };
    // What is carried drops only as far as the value left demands. 12 - 5 leaves 7, so 12 carried
    // become 7; 20 - 5 leaves 15, so 8 carried stay 8; 6 - 5 leaves 1, which still covers the 1
    // carried.
    for (const Case c : {Case{12, 12, 7}, Case{20, 8, 8}, Case{6, 1, 1}}) {
        Ball& keeper = Worth(1);
        (void)keeper;
        Substractor& gate = MakeGate(f.engine, 5);
        Ball& ball = Worth(c.value);
        ball.m_CarriedBalls = c.carried;
        gate.ActivateObstacle(ball);
        EXPECT_EQ(ball.BallValue(), c.value - 5);
        EXPECT_EQ(ball.m_CarriedBalls, c.carriedLeft) << c.value << "/" << c.carried;
        EXPECT_LE(ball.m_CarriedBalls, ball.BallValue());
        f.Frames(1);
    }
}
