// Where a touch may act on the bucket: never on a no-start area or on the interface, and, while the
// step's interactive obstacles are on, not until a press has landed on the level itself.
#include "core/NbrDePartie.h"
#include "core/RemoteConfigLoader.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/BucketFixture.h"

#include <functional>

using namespace bc;
using namespace bc::test;

namespace {

/// A plain object on the layer of the no-start areas, `size` wide and high around `centre`.
GameObject& NoStartArea(BucketFixture& f, Vec2 centre, Vec2 size)
{
    GameObject& area = f.engine.CreateObject("NoStartArea");
    area.layer = GameLayers::NoStartArea;
    area.transform().SetPosition({centre.x, centre.y, 0});
    auto& box = area.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(true);
    return area;
}

} // namespace

// A press, a drag or a lift over a no-start area or over the interface is not a touch on the level:
// the bucket neither tips nor follows, and a lift there does not end the press.
TEST(TouchGate, NoStartAreasAndTheInterfaceTakeNoPressDragOrLift)
{
    struct Case {
        const char* name;
        std::function<void(BucketFixture&)> cover; ///< covers x 4..6 around y −10
    };
    const Case cases[] = {
        {"no-start area",
         [](BucketFixture& f) {
             NoStartArea(f, {5, -10}, {2, 4});
         }},
        {"interface",
         [](BucketFixture& f) { f.input->isOverInterface = [](Vec2 p) { return p.x > 4 && p.x < 6; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BucketFixture f;
        f.AddClickPlane();
        f.general->StartGame();
        BallBucket& bucket = f.NewBucket({0, -12});
        bucket.NbBallInside = bucket.NbBallInsideBuffer = 5;
        f.Control(bucket, 0);
        c.cover(f);
        int releases = 0;
        Connection started = f.game->OnDisableDynamicObstacle.Subscribe([&](int) { ++releases; });

        f.Pointer(PointerAction::Press, {5, -10});
        EXPECT_FALSE(f.player->m_IsPressedDown);
        EXPECT_FALSE(bucket.m_LigneViseur->activeSelf()) << "the bucket does not tip";
        EXPECT_EQ(releases, 0);
        EXPECT_FALSE(f.player->m_IsReleasingBalls);
        f.Pointer(PointerAction::Lift, {5, -10});

        // A press on the level, then the finger slides over the covered part and back.
        f.Pointer(PointerAction::Press, {0, -10});
        ASSERT_TRUE(f.player->m_IsPressedDown);
        EXPECT_EQ(releases, 1);
        f.Pointer(PointerAction::Move, {3, -10});
        Settle(f, bucket);
        ASSERT_NEAR(BodyX(bucket), 3, 1e-3);
        f.Pointer(PointerAction::Move, {5, -10});
        Settle(f, bucket);
        EXPECT_NEAR(BodyX(bucket), 3, 1e-3) << "no drag over the covered part";
        f.Pointer(PointerAction::Move, {3.5f, -10});
        Settle(f, bucket);
        EXPECT_NEAR(BodyX(bucket), 3.5f, 1e-3) << "the drag goes on from the same anchor";
        f.Pointer(PointerAction::Lift, {5, -10});
        EXPECT_TRUE(f.player->m_IsPressedDown) << "a lift there is not seen";
        f.Pointer(PointerAction::Press, {3.5f, -10});
        f.Pointer(PointerAction::Lift, {3.5f, -10});
        EXPECT_FALSE(f.player->m_IsPressedDown) << "a lift on the level is";
    }
}

// Once the interactive obstacles are on (the record enabled and more than four games started), each
// new step withholds the touches from the bucket until a press lands on the level: a press on an
// obstacle, and the drag that follows it onto the level, leave the bucket alone. The press on the
// level itself already acts on the bucket.
TEST(TouchGate, AfterAPressOnAnInteractiveObstacleTheBucketWaitsForAPressOnTheLevel)
{
    for (const int gamesBefore : {4, 3}) {
        const bool gated = gamesBefore + 1 > 4; // this game counts once started
        SCOPED_TRACE(gated ? "interactive obstacles on" : "too few games");
        BucketFixture f;
        f.AddClickPlane();
        for (int i = 0; i < gamesBefore; ++i)
            NbrDePartie::Add();
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled = true;
        BallBucket& first = f.NewBucket({0, -12});
        BallBucket& second = f.NewBucket({0, -39});
        f.game->m_BallBucketList = {Ref<BallBucket>(&first), Ref<BallBucket>(&second)};
        f.game->m_NbrStep = 3;
        f.game->m_CurrentStep = -1;
        f.game->StepCompleted(); // the first balls have landed: step 0
        f.general->StartGame();
        ASSERT_EQ(NbrDePartie::Get(), gamesBefore + 1);
        f.game->StepCompleted(); // step 0 is over; step 1 follows without an SDK
        f.RunFor(2.2);
        ASSERT_EQ(f.game->m_CurrentStep, 1);
        ASSERT_EQ(f.player->m_BallBucketControlled, &second);
        ASSERT_TRUE(f.player->m_CanMove);
        ASSERT_NEAR(second.transform().position().y, -51, 1e-3);
        second.NbBallInside = second.NbBallInsideBuffer = 5;
        int releasedInStep = -1;
        Connection started =
            f.game->OnDisableDynamicObstacle.Subscribe([&](int step) { releasedInStep = step; });
        // A stand-in for an interactive obstacle of the step: only its layer matters to the gate.
        NoStartArea(f, {4, -47}, {2, 2});

        f.Pointer(PointerAction::Press, {4, -47});
        EXPECT_FALSE(f.player->m_IsPressedDown);
        EXPECT_FALSE(second.m_LigneViseur->activeSelf());
        f.Pointer(PointerAction::Move, {-2, -47}); // the finger slides off the obstacle onto the level
        Settle(f, second);
        if (!gated) {
            EXPECT_NEAR(BodyX(second), -2, 1e-3) << "without the gate a held finger drags the bucket";
            continue;
        }
        EXPECT_NEAR(BodyX(second), 0, 1e-3) << "withheld until a press on the level";
        EXPECT_TRUE(f.player->m_CanInteractWithObstacle);
        f.Pointer(PointerAction::Lift, {-2, -47});

        f.Pointer(PointerAction::Press, {-2, -47});
        EXPECT_FALSE(f.player->m_CanInteractWithObstacle);
        EXPECT_TRUE(f.player->m_IsPressedDown) << "the same press acts on the bucket";
        EXPECT_TRUE(second.m_LigneViseur->activeSelf());
        EXPECT_EQ(releasedInStep, 1);
        EXPECT_TRUE(f.player->m_IsReleasingBalls);
        f.Pointer(PointerAction::Move, {0, -47});
        Settle(f, second);
        EXPECT_NEAR(BodyX(second), 2, 1e-3) << "and drags it from there on";
    }
}
