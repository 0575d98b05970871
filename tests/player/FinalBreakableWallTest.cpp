/*
 * Checks that the breakable wall sags and bursts in the same way wherever it stands. SagAndBurst
 * builds a wall in a scene of its own, charges it, bursts it with a fixed random seed and records
 * the segments before and during their flight. The test takes the wall at x = 0 as the reference
 * and compares walls at other places with it, segment by segment. This works only because poses
 * are stored relative to the wall and each run draws the same random numbers.
 */
#include "player/FinalBreakableWall.h"
#include "content/TemplatesBuckets.h"
#include "gameplay/BreakableWallPart.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

/// How each segment sits relative to the wall: offset from the wall's position, turn and length.
struct Pose {
    Vec3 offset;
    float rotation = 0;
    float length = 0;
};

struct Flight {
    std::vector<Pose> sagged, flying;
    // Starts true and is and-ed with each collider, so a single one still simulated turns it false
    // for good.
    bool collidersOff = true;
};

/// Sags a final wall placed at `x`, bursts it from a fixed draw and reads its segments half-way
/// through their flight.
Flight SagAndBurst(float x)
{
    TestSceneOptions modules;
    modules.physics = true;
    modules.tweens = true;
    TestScene scene(modules);
    const Vec3 at{x, -30, 0};
    GameObject& o = scene.engine.Instantiation(BuildFinalBreakableWall, at);
    FinalBreakableWall& wall = *o.GetComponent<FinalBreakableWall>();
    wall.Init(0, 3.7f, 1, 7);
    auto poses = [&] {
        std::vector<Pose> out;
        for (const auto& part : wall.m_WallPartList) {
            const Transform& t = part->transform();
            // Taking the wall's own position away leaves offsets that can be compared between
            // walls at different x.
            out.push_back({t.position() - at, t.rotation(), t.lossyScale().x});
        }
        return out;
    };
    Flight f;
    wall.UpdateCharge(0.6f);
    scene.RunFor(0.6);
    scene.Frame();
    f.sagged = poses();
    // Seeded right before the burst, so that each call draws the same sequence; otherwise the
    // flights would differ for reasons other than position.
    Random::InitState(42);
    wall.Explose();
    for (const auto& part : wall.m_WallPartList) {
        std::vector<Collider2D*> colliders;
        // The `true` includes inactive children, so hidden borders are searched for colliders as
        // well.
        part->gameObject().GetComponentsInChildren(colliders, true);
        for (const Collider2D* c : colliders)
            f.collidersOff = f.collidersOff && !c->IsSimulated();
    }
    // The segments must still exist here, because poses() dereferences each of them and they are
    // destroyed when their flight ends.
    scene.RunFor(0.5);
    f.flying = poses();
    return f;
}

} // namespace

TEST(FinalBreakableWall, SagsAndBurstsTheSameWhereverTheWallStands)
{
    const Flight centred = SagAndBurst(0);
    // Stops the test before the fixed indexes below could run past the list.
    ASSERT_EQ(centred.flying.size(), 3u);
    EXPECT_TRUE(centred.collidersOff);
    EXPECT_LT(centred.sagged[1].offset.y, -2.0f) << "the middle has sagged";
    // The segments away from the ends fly off; the first, where the curve is 0, only turns and shrinks.
    for (size_t i = 1; i < 3; ++i) {
        const Vec3 moved = centred.flying[i].offset - centred.sagged[i].offset;
        EXPECT_GT(moved.xy().Length(), 0.5f) << "segment " << i;
    }
    EXPECT_LT(centred.flying[0].length, centred.sagged[0].length);

    // One wall on each side of the centre, so a sag or flight computed from world x instead of the
    // wall's own would show as a difference.
    for (float x : {7.0f, -4.5f}) {
        SCOPED_TRACE(testing::Message() << "wall at x = " << x);
        const Flight moved = SagAndBurst(x);
        ASSERT_EQ(moved.flying.size(), centred.flying.size());
        EXPECT_TRUE(moved.collidersOff);
        for (size_t i = 0; i < centred.flying.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "segment " << i);
            EXPECT_NEAR(moved.sagged[i].offset.x, centred.sagged[i].offset.x, 1e-3f);
            EXPECT_NEAR(moved.sagged[i].offset.y, centred.sagged[i].offset.y, 1e-3f);
            EXPECT_NEAR(moved.flying[i].offset.x, centred.flying[i].offset.x, 1e-3f);
            EXPECT_NEAR(moved.flying[i].offset.y, centred.flying[i].offset.y, 1e-3f);
            EXPECT_NEAR(moved.flying[i].rotation, centred.flying[i].rotation, 1e-2f);
            EXPECT_NEAR(moved.flying[i].length, centred.flying[i].length, 1e-3f);
        }
    }
}
