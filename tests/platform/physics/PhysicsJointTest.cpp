#include "support/PhysicsTestScene.h"

#include "platform/core/Log.h"
#include "platform/physics/SpringJoint2D.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bc;
using namespace bc::test;

namespace {

// A bar like the spinning blades: a dynamic body, its right end held by a spring to the world.
GameObject& Blade(PhysicsScene& s, Vec2 at, float length, bool withJoint)
{
    GameObject& bar = s.engine.Instantiation(
        [length](GameObject& o) {
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<BoxCollider2D>().SetSize({length, 0.5f});
        },
        {at.x, at.y, 0}, 0, nullptr, "blade");
    if (withJoint) {
        // Added to a live object, set up afterwards: the joint is built at the next step.
        auto& joint = bar.AddComponent<SpringJoint2D>();
        joint.SetAnchor({length / 2, 0});
        const Vec3 end = bar.transform().TransformPoint({length / 2, 0, 0});
        joint.SetConnectedAnchor(end.xy());
        joint.SetDampingRatio(0.7f);
        joint.SetFrequency(1.0f);
    }
    return bar;
}

float AnchorGap(GameObject& bar, Vec2 anchorLocal, Vec2 world)
{
    return Vec2::Distance(bar.transform().TransformPoint({anchorLocal.x, anchorLocal.y, 0}).xy(), world);
}

} // namespace

TEST(PhysicsJoint, SpringHeldBarReturnsTowardsItsAnchorAfterAHit)
{
    PhysicsScene s;
    s.physics->SetGravity({0, 0}); // the hit alone moves it
    GameObject& bar = Blade(s, {0, 0}, 3, true);
    const Vec2 anchor{1.5f, 0};
    s.Steps(1);
    ASSERT_TRUE(bar.GetComponent<SpringJoint2D>()->IsBuilt());

    GameObject& ball = s.Ball({1.2f, 4});
    Body(ball).SetVelocity({0, -15});
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        s.Steps(1);
        widest = std::max(widest, AnchorGap(bar, anchor, {1.5f, 0}));
    }
    EXPECT_GT(widest, 0.2f) << "the hit pushes the bar's end away";
    s.engine.Destroy(ball);
    s.Steps(250);
    // The bar may keep turning about its end (a blade spins), but the end stays put.
    float later = 0;
    for (int i = 0; i < 50; ++i) {
        s.Steps(1);
        later = std::max(later, AnchorGap(bar, anchor, {1.5f, 0}));
    }
    EXPECT_LT(later, 0.05f) << "the spring brings it back and holds it";
}

TEST(PhysicsJoint, UnderGravityTheSpringHoldsTheBarUp)
{
    PhysicsScene s;
    GameObject& held = Blade(s, {0, 0}, 3, true);
    GameObject& loose = Blade(s, {10, 0}, 3, false);
    s.Steps(200);
    EXPECT_LT(loose.transform().position().y, -10.0f);
    // The end sags by about g / (2π f)² = 0.25 below its anchor, and stays there.
    EXPECT_LT(AnchorGap(held, {1.5f, 0}, {1.5f, 0}), 0.4f);
}

TEST(PhysicsJoint, RebuildsWhenChangedAndWarnsWithoutABody)
{
    PhysicsScene s;
    GameObject& bar = Blade(s, {0, 0}, 2, true);
    s.physics->SetGravity({0, 0});
    auto& joint = *bar.GetComponent<SpringJoint2D>();
    s.Steps(1);
    joint.SetConnectedAnchor({5, 0}); // rest length stays automatic: re-measured, no pull
    s.Steps(30);
    EXPECT_NEAR(bar.transform().position().x, 0.0f, 1e-3f);
    joint.SetAutoConfigureDistance(false);
    joint.SetDistance(0.5f);
    s.Steps(300);
    EXPECT_NEAR(AnchorGap(bar, {1, 0}, {5, 0}), 0.5f, 0.05f) << "a set distance pulls the bar in";

    LogCapture cap;
    GameObject& lone = s.engine.CreateObject("no body");
    lone.AddComponent<SpringJoint2D>();
    s.Steps(2);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "'no body' needs a Rigidbody2D"));
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << "said once";

    s.engine.Destroy(Body(bar)); // the body goes first: the joint must let go cleanly
    s.Steps(2);
    EXPECT_FALSE(joint.IsBuilt());
}
