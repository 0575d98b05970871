#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/PlayFixture.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;

namespace {

/// Step 0 of three playing, four of ten balls arrived, and one ball that never stops travelling
/// (round a loop, as between two bumpers): the watch waits for it, for a while.
struct TrappedBall {
    PlayFixture f;
    Ball* ball = nullptr;
    int frame = 0;
    TrappedBall()
    {
        f.general->m_GameState = GameStateList::playing;
        f.game->m_NbrStep = 3;
        f.game->m_CurrentStep = 0;
        f.game->NbActiveBall = 10;
        ball = f.Spawn(1, {0, 0, 0}).front();
        ball->m_Rigidbody->SetGravityScale(0);
        f.game->CollectBall(nullptr, 4);
    }
    /// One frame with the ball somewhere else on a circle of radius 3.
    void Frame()
    {
        const float a = float(frame++) * 0.2f;
        ball->m_Rigidbody->SetPosition({3 * std::cos(a), 3 * std::sin(a)});
        ball->m_Rigidbody->SetVelocity({4, 0});
        f.Frames(1);
    }
    /// Frames until the step is over (the watch fired); the game seconds it took, or -1 within `limit`.
    double SecondsToStepEnd(double limit)
    {
        const double start = f.engine.time().time();
        while (f.engine.time().time() - start < limit) {
            Frame();
            if (!f.game->m_WaitingForBalls) return f.engine.time().time() - start;
        }
        return -1;
    }
};

} // namespace

TEST(StoppedBallWatch, GivesUpOnATrappedBallOnlyOnceThePourIsOver)
{
    {
        TrappedBall t;
        const double seconds = t.SecondsToStepEnd(30);
        // 15 s after the last arrival it stops waiting, and ends the step at once.
        EXPECT_GT(seconds, 15.0);
        EXPECT_LT(seconds, 15.2);
    }
    {
        // While the bucket still pours, a ball in motion is worth waiting for.
        TrappedBall t;
        t.f.game->ReleaseStarted();
        EXPECT_LT(t.SecondsToStepEnd(40), 0);
        // Poured out: the last balls get their 5 s, then the same 15 s.
        t.f.game->AllBallsHaveBeenReleased();
        const double seconds = t.SecondsToStepEnd(40);
        EXPECT_GT(seconds, 20.0);
        EXPECT_LT(seconds, 20.2);
    }
}
