/*
 * Drops two balls onto a trigger strip carrying DestroyLostBalls and checks the pool afterwards:
 * the ball objects are gone, yet their slots still count as locked, so the room for new requests
 * stays two lower.
 */
#include "support/PlayFixture.h"

#include "gameplay/Ball.h"
#include "gameplay/DestroyLostBalls.h"
#include "platform/physics/BoxCollider2D.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;

TEST(DestroyLostBallsTest, DestroysBallsOutrightAndTheirSlotsStayLocked)
{
    PlayFixture f;
    GameObject& area = f.engine.CreateObject("LostBalls");
    area.transform().SetPosition({0, -3, 0});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetSize({6, 1});
    box.SetTrigger(true);
    area.AddComponent<DestroyLostBalls>();

    // Read before the spawn, because the spawned balls already use up room.
    const int free = f.balls->NbBallToRequest();
    (void)f.Spawn(2, {0, 0, 0});
    f.Frames(60);
    EXPECT_EQ(f.engine.FindObjectsOfType<Ball>().size(), 48u) << "two of the 50 pooled balls are gone";
    EXPECT_EQ(f.EnabledCount(), 0);
    EXPECT_EQ(f.balls->m_Pool->NbLockInstance(), 2);
    EXPECT_EQ(f.balls->NbBallToRequest(), free - 2);
    EXPECT_FALSE(f.balls->HasEnabledMovingBall());
}
