/*
 * Runs small physics scenes step by step and checks which trigger and collision entries reach
 * which objects. Each test builds its triggers, floors and balls through PhysicsScene, advances
 * them with Steps, and then reads the logs on the objects, mostly by asking Entries how often one
 * collider came in. The logs add up over a whole test, so later expectations include what earlier
 * phases recorded. Moves and switches made between steps show in the logs once further steps have
 * run.
 */
#include "support/PhysicsTestScene.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

/// Deactivates the object of whatever enters it.
struct Deactivator : Component {
    // Runs in the middle of a delivery, so whatever would be told of this entry next has to notice
    // that the other object has just gone inactive.
    void OnTriggerEnter2D(Collider2D& other) override { other.gameObject().SetActive(false); }
};

} // namespace

TEST(PhysicsTrigger, OneEntryPerBallPerEntryToBothSides)
{
    PhysicsScene s;
    // The gate spans x -10 to 10, so the balls started at x = -6, -3, 0, 3 and 6 all cross it, at
    // different times because they start at y = 4 to 8.
    GameObject& gate = s.Box({0, 0}, {20, 1}, true, 0, "gate");
    std::vector<GameObject*> balls;
    for (int i = 0; i < 5; ++i)
        balls.push_back(&s.Ball({-6.0f + 3.0f * i, 4.0f + i}));
    s.Steps(100); // all fall through and out
    ASSERT_EQ(Entries(gate).entered.size(), 5u);
    for (GameObject* b : balls) {
        EXPECT_EQ(Entries(gate).CountOf(&Col(*b)), 1);
        ASSERT_EQ(Entries(*b).entered.size(), 1u) << "the entering ball hears of it too";
        EXPECT_EQ(Entries(*b).entered[0], &Col(gate));
    }

    // Coming back through is a new entry; teleporting into the trigger is one too.
    balls[0]->transform().SetPosition({-6, 3, 0});
    // Moving the object keeps the body's velocity, so without this the ball would go on at the
    // speed of its long fall.
    Body(*balls[0]).SetVelocity({0, 0});
    balls[1]->transform().SetPosition({-3, 0, 0});
    Body(*balls[1]).SetVelocity({0, 0});
    s.Steps(100);
    EXPECT_EQ(Entries(gate).CountOf(&Col(*balls[0])), 2);
    EXPECT_EQ(Entries(gate).CountOf(&Col(*balls[1])), 2);
    // Five first entries plus one more each for balls[0] and balls[1].
    EXPECT_EQ(Entries(gate).entered.size(), 7u);
}

TEST(PhysicsTrigger, DisabledCollidersGetNoEntries)
{
    PhysicsScene s;
    GameObject& gate = s.Box({0, 0}, {20, 1}, true, 0, "gate");
    GameObject& ghost = s.Ball({0, 3});
    // Only the collider is off. The body still falls through the gate's area, so the empty logs
    // are due to the switch.
    Col(ghost).SetEnabled(false);
    s.Steps(60);
    EXPECT_TRUE(Entries(gate).entered.empty());
    EXPECT_TRUE(Entries(ghost).entered.empty());

    Col(gate).SetEnabled(false);
    GameObject& ball = s.Ball({4, 3});
    s.Steps(60);
    EXPECT_TRUE(Entries(gate).entered.empty()) << "a disabled trigger reports nothing";
    EXPECT_TRUE(Entries(ball).entered.empty());
}

TEST(PhysicsTrigger, EnablingInsideATriggerIsAnEntry)
{
    PhysicsScene s;
    GameObject& area = s.Box({0, 0}, {4, 4}, true, 0, "area");
    GameObject& ball = s.Ball({0, 0});
    // Without gravity the ball stays at the centre, so the switches below are the only thing that
    // can cause an entry.
    Body(ball).SetGravityScale(0);
    Col(ball).SetEnabled(false);
    s.Steps(40); // long enough for the ball to fall asleep
    EXPECT_TRUE(Entries(area).entered.empty());
    Col(ball).SetEnabled(true);
    s.Steps(3);
    EXPECT_EQ(Entries(area).CountOf(&Col(ball)), 1);
    s.Steps(30);
    EXPECT_EQ(Entries(area).CountOf(&Col(ball)), 1) << "staying inside is not a new entry";

    // Switching the trigger itself on around a sleeping ball counts as well.
    Col(area).SetEnabled(false);
    s.Steps(40);
    Col(area).SetEnabled(true);
    s.Steps(3);
    // One entry from enabling the ball's collider and one from enabling the area's.
    EXPECT_EQ(Entries(area).CountOf(&Col(ball)), 2);
}

TEST(PhysicsTrigger, ShrinkingInsideATriggerIsNoNewEntry)
{
    PhysicsScene s;
    GameObject& area = s.Box({0, 0}, {6, 6}, true, 0, "shrinker");
    GameObject& ball = s.Ball({0, 2});
    Body(ball).SetGravityScale(0);
    s.Steps(2);
    ASSERT_EQ(Entries(area).CountOf(&Col(ball)), 1);
    // The radius goes from 0.45 to 0.375 around y = 2 while the area reaches up to y = 3. The ball
    // stays wholly inside, so the resize must not count as leaving and entering.
    ball.transform().SetLocalScale({0.75f, 0.75f, 0.75f});
    s.Steps(5);
    EXPECT_EQ(Entries(area).CountOf(&Col(ball)), 1);
}

TEST(PhysicsTrigger, TriggerOnAChildOfABodyReachesTheBodyObjectToo)
{
    PhysicsScene s;
    // The bucket has a body and a log but no collider of its own, so its entry has to come through
    // the child's collider.
    GameObject& bucket = s.engine.Instantiation([](GameObject& o) {
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        o.AddComponent<TriggerLog>();
    });
    GameObject* mouth = nullptr;
    s.engine.Build([&] {
        mouth = &s.engine.CreateObject("mouth", &bucket);
        auto& box = mouth->AddComponent<BoxCollider2D>();
        box.SetSize({4, 1});
        box.SetTrigger(true);
        mouth->AddComponent<TriggerLog>();
    });
    GameObject& ball = s.Ball({0, 3});
    s.Steps(60);
    EXPECT_EQ(Entries(*mouth).CountOf(&Col(ball)), 1);
    EXPECT_EQ(Entries(bucket).CountOf(&Col(ball)), 1);
    EXPECT_EQ(Entries(ball).CountOf(mouth->GetComponent<Collider2D>()), 1);
}

TEST(PhysicsTrigger, DisabledColliderPassesThroughAWallAndCollidesWhenBack)
{
    PhysicsScene s;
    s.Box({0, 0}, {10, 1}, false, 0, "upper floor");
    s.Box({0, -10}, {10, 1}, false, 0, "lower floor");
    GameObject& ball = s.Ball({0, 3});
    Col(ball).SetEnabled(false); // thrown: it flies through everything
    s.Steps(50);
    EXPECT_LT(ball.transform().position().y, -0.5f) << "it fell through the upper floor";
    Col(ball).SetEnabled(true);
    s.Steps(100);
    // The lower floor's top is at -10 + 0.5 = -9.5, and the ball's radius of 0.45 puts its centre
    // at -9.05.
    EXPECT_NEAR(ball.transform().position().y, -9.05f, 0.03f) << "back on: it lands on the lower floor";
}

TEST(PhysicsTrigger, DestroyingMidOverlapRaisesNothingAfterwards)
{
    PhysicsScene s;
    GameObject& area = s.Box({0, 0}, {8, 8}, true, 0, "area");
    GameObject& a = s.Ball({-2, 0});
    GameObject& b = s.Ball({2, 0});
    Body(a).SetGravityScale(0);
    Body(b).SetGravityScale(0);
    s.Steps(2);
    ASSERT_EQ(Entries(area).entered.size(), 2u);

    s.engine.Destroy(a);
    s.Steps(1);
    b.transform().SetPosition({2, 20, 0}); // out and back in: a live ball still reports
    // The world has to see the ball outside. With both moves before the same step it would be back
    // where it was, and no entry would be due.
    s.Steps(2);
    b.transform().SetPosition({2, 0, 0});
    s.Steps(2);
    EXPECT_EQ(Entries(area).entered.size(), 3u);
    EXPECT_EQ(Entries(area).CountOf(&Col(b)), 2);

    // The trigger goes while a ball sits in it: the ball hears nothing more.
    const size_t before = Entries(b).entered.size();
    s.engine.Destroy(area);
    s.Steps(5);
    EXPECT_EQ(Entries(b).entered.size(), before);
}

TEST(PhysicsTrigger, AHandlerThatDeactivatesTheOtherStopsItsDelivery)
{
    PhysicsScene s;
    GameObject& trap = s.engine.Instantiation([](GameObject& o) {
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({8, 1});
        box.SetTrigger(true);
        o.AddComponent<Deactivator>();
        o.AddComponent<TriggerLog>(); // after the deactivator: must not hear of the gone ball
    });
    GameObject& ball = s.Ball({0, 2});
    s.Steps(40);
    EXPECT_FALSE(ball.activeSelf());
    EXPECT_TRUE(Entries(trap).entered.empty());
    // The ball's log stays empty too, which requires that the trap's handlers run before the ball
    // is told.
    EXPECT_TRUE(Entries(ball).entered.empty());

    // Re-activated inside the trigger, the ball enters again (and is switched off again).
    ball.SetActive(true);
    s.Steps(2);
    EXPECT_FALSE(ball.activeSelf());
}

TEST(PhysicsTrigger, BodyTypeSwitchesKeepTheBallInPlay)
{
    // The teleport of a ball: kinematic with its collider off, then dynamic again at the exit.
    PhysicsScene s;
    GameObject& exit = s.Box({10, 0}, {4, 4}, true, 0, "exit");
    GameObject& ball = s.Ball({0, 5});
    s.Steps(5);
    Rigidbody2D& rb = Body(ball);
    Col(ball).SetEnabled(false);
    rb.SetKinematic(true);
    // A kinematic body ignores gravity but keeps moving at the velocity it has, so the fall speed
    // must be cleared for it to hold still.
    rb.SetVelocity({0, 0});
    s.Steps(5);
    const float heldY = ball.transform().position().y;
    s.Steps(5);
    EXPECT_FLOAT_EQ(ball.transform().position().y, heldY) << "a kinematic ball does not fall";
    ball.transform().SetPosition({10, 0.5f, 0});
    rb.SetKinematic(false);
    Col(ball).SetEnabled(true);
    s.Steps(2);
    EXPECT_EQ(Entries(exit).CountOf(&Col(ball)), 1);
    s.Steps(10);
    EXPECT_LT(ball.transform().position().y, 0.4f) << "dynamic again, it falls";
}

namespace {
struct CollisionLog : Component {
    std::vector<Collision2D> hits;
    // Keeps copies, so the hits can be read after the steps have run.
    void OnCollisionEnter2D(const Collision2D& c) override { hits.push_back(c); }
};
} // namespace

TEST(PhysicsTrigger, CollisionEntriesReachOnlyCollidersThatAskForThem)
{
    PhysicsScene s;
    GameObject& floor = s.Box({0, -0.5f}, {10, 1}, false, 0, "floor");
    floor.AddComponent<CollisionLog>();
    GameObject& asking = s.Ball({-2, 3});
    asking.AddComponent<CollisionLog>();
    // The floor takes part in the same contact, but its own collider has not asked, so its log
    // stays empty.
    Col(asking).SetReportsCollisions(true);
    GameObject& quiet = s.Ball({2, 3});
    quiet.AddComponent<CollisionLog>();
    s.Steps(60);

    const auto& hits = asking.GetComponent<CollisionLog>()->hits;
    ASSERT_EQ(hits.size(), 1u) << "one entry, however long it rests there";
    EXPECT_EQ(hits[0].collider, &Col(asking));
    EXPECT_EQ(hits[0].otherCollider, &Col(floor));
    EXPECT_EQ(hits[0].rigidbody, &Body(asking));
    EXPECT_EQ(hits[0].otherRigidbody, nullptr);
    EXPECT_NEAR(hits[0].normal.y, -1.0f, 1e-3f) << "from the ball towards the floor";
    // The other side's velocity minus its own: a fall from y = 3 to 0.45 reaches about sqrt(2 ×
    // 9.81 × 2.55) = 7.1 downwards, so the resting floor approaches at about +7.1.
    EXPECT_GT(hits[0].relativeVelocity.y, 5.0f) << "the floor rushes up at the falling ball";
    EXPECT_NEAR(hits[0].point.y, 0.0f, 0.1f);
    EXPECT_TRUE(floor.GetComponent<CollisionLog>()->hits.empty());
    EXPECT_TRUE(quiet.GetComponent<CollisionLog>()->hits.empty());
}
