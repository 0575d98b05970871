// One physics step of a busy scene, through the engine's components and written directly
// against Box2D: balls poured through a funnel of walls into a box bucket with a catch trigger.
// Both builds create the same bodies and fixtures in the same order. BM_RawBox2D is Box2D 2.4.1
// with its defaults, the yardstick; the engine runs its own continuous collision instead of
// Box2D's world-wide pass (ContinuousCollision), so the two no longer end in the same places
// (the "checksum" counters differ) and the difference is the engine's cost or saving as a whole.
// heap/step counts heap calls during the timed steps; Box2D 2.4.1 itself makes a few once an
// island's solver data outgrows its fixed 100 KB stack, in both builds alike.
#include "core/GameLayers.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include "HeapCalls.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace bc;

constexpr float kStep = 0.03f; // the game's physics step
constexpr int kWarmupSteps = 300;
constexpr int kTimedSteps = 200;
constexpr float kBallScale = 0.9f; // radius 0.5 × 0.9 = 0.45
constexpr std::array<int, 4> kBallLayers{GameLayers::Ball1, GameLayers::Ball2, GameLayers::Ball3,
                                         GameLayers::Ball};

struct Wall {
    Vec2 centre;
    Vec2 size;
    float degrees;
};

// The funnel: two slanted walls leaving a 10-unit mouth at y = 46, inside the bucket's sides so
// that nothing spills out of the scene.
std::vector<Wall> Funnel()
{
    const Vec2 outer{17, 56}, inner{5, 46};
    const Vec2 d = outer - inner;
    const float len = d.Length();
    const float deg = std::atan2(d.y, d.x) * kRad2Deg;
    const Vec2 mid = (outer + inner) * 0.5f;
    return {{{-mid.x, mid.y}, {len, 1}, -deg}, {mid, {len, 1}, deg}};
}

// The bucket's parts in its own frame: floor, left side, right side, then the catch trigger.
struct BucketPart {
    Vec2 centre;
    Vec2 size;
    bool trigger;
};
constexpr std::array<BucketPart, 4> kBucket{{
    {{0, -2}, {38, 4}, false}, // thick: a deep pile must not push balls through
    {{-18.5f, 50}, {1, 100}, false},
    {{18.5f, 50}, {1, 100}, false},
    {{0, 2}, {36, 4}, true},
}};

Vec2 BallStart(int i)
{
    constexpr int perRow = 28;
    return {-13.5f + static_cast<float>(i % perRow), 58.0f + static_cast<float>(i / perRow)};
}

// --- through the engine --------------------------------------------------------------------------

struct Catcher : Component {
    int caught = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++caught; }
};

void BM_EnginePhysics(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
    engine.time().setFixedDeltaTime(kStep);
    for (const Wall& w : Funnel())
        engine.Instantiation([&w](GameObject& o) { o.AddComponent<BoxCollider2D>().SetSize(w.size); },
                             {w.centre.x, w.centre.y, 0}, w.degrees, nullptr, "wall");
    GameObject& bucket = engine.Instantiation([](GameObject& o) {
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        o.AddComponent<Catcher>();
    });
    engine.Build([&] {
        for (const BucketPart& p : kBucket) {
            GameObject& part = engine.CreateObject("part", &bucket);
            part.transform().SetLocalPosition({p.centre.x, p.centre.y, 0});
            auto& box = part.AddComponent<BoxCollider2D>();
            box.SetSize(p.size);
            box.SetTrigger(p.trigger);
        }
    });
    std::vector<GameObject*> balls;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = BallStart(i);
        const int layer = kBallLayers[i % kBallLayers.size()];
        balls.push_back(&engine.Instantiation(
            [layer](GameObject& o) {
                o.layer = layer;
                o.transform().SetLocalScale({kBallScale, kBallScale, 1});
                o.AddComponent<Rigidbody2D>();
                o.AddComponent<CircleCollider2D>();
            },
            {p.x, p.y, 0}, 0, nullptr, "ball"));
    }
    for (int i = 0; i < kWarmupSteps; ++i)
        engine.Frame(kStep);

    const size_t heapBefore = HeapCalls();
    for (auto _ : state)
        engine.Frame(kStep);
    const size_t heapCalls = HeapCalls() - heapBefore;

    double checksum = 0;
    int outside = 0, awake = 0;
    for (GameObject* b : balls) {
        const Vec3 p = b->transform().position();
        checksum += p.x + p.y;
        outside += p.y < -1;
        awake += b->GetComponent<Rigidbody2D>()->IsAwake();
    }
    state.counters["outside"] = outside;
    state.counters["awake"] = awake;
    state.counters["heap/step"] = static_cast<double>(heapCalls) / static_cast<double>(state.iterations());
    state.counters["checksum"] = checksum;
    state.counters["caught"] = bucket.GetComponent<Catcher>()->caught;
    state.counters["contacts"] = engine.GetModule<PhysicsWorld>()->contactCount();
}

// --- straight Box2D ------------------------------------------------------------------------------

struct CatchListener : b2ContactListener {
    int caught = 0;
    void BeginContact(b2Contact* c) override
    {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++caught;
    }
};

void BM_RawBox2D(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    b2World world({0.0f, -9.81f});
    CatchListener listener;
    world.SetContactListener(&listener);
    b2BodyDef groundDef;
    world.CreateBody(&groundDef); // the engine keeps one for joints to the world: same body order

    for (const Wall& w : Funnel()) {
        b2BodyDef def;
        def.position = {w.centre.x, w.centre.y};
        def.angle = w.degrees * kDeg2Rad;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(std::max(0.001f, w.size.x * 0.5f), std::max(0.001f, w.size.y * 0.5f));
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        fd.density = 1;
        body->CreateFixture(&fd);
    }
    b2BodyDef bucketDef;
    bucketDef.type = b2_kinematicBody;
    bucketDef.angularDamping = 0.05f;
    b2Body* bucket = world.CreateBody(&bucketDef);
    for (const BucketPart& p : kBucket) {
        b2PolygonShape shape;
        shape.SetAsBox(p.size.x * 0.5f, p.size.y * 0.5f, {p.centre.x, p.centre.y}, 0);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        fd.density = 1;
        fd.isSensor = p.trigger;
        bucket->CreateFixture(&fd);
    }
    std::vector<b2Body*> balls;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = BallStart(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {p.x, p.y};
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = 0.5f * kBallScale;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.friction = 0.4f;
        fd.density = 1;
        fd.filter.categoryBits = static_cast<uint16_t>(1u << kBallLayers[i % kBallLayers.size()]);
        body->CreateFixture(&fd);
        balls.push_back(body);
    }
    for (int i = 0; i < kWarmupSteps; ++i)
        world.Step(kStep, 8, 3);

    const size_t heapBefore = HeapCalls();
    for (auto _ : state)
        world.Step(kStep, 8, 3);
    const size_t heapCalls = HeapCalls() - heapBefore;

    double checksum = 0;
    int outside = 0, awake = 0;
    for (b2Body* b : balls) {
        checksum += b->GetPosition().x + b->GetPosition().y;
        outside += b->GetPosition().y < -1;
        awake += b->IsAwake();
    }
    state.counters["outside"] = outside;
    state.counters["awake"] = awake;
    state.counters["heap/step"] = static_cast<double>(heapCalls) / static_cast<double>(state.iterations());
    state.counters["checksum"] = checksum;
    state.counters["caught"] = listener.caught;
    state.counters["contacts"] = world.GetContactCount();
}

} // namespace

BENCHMARK(BM_EnginePhysics)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2D)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1000)
    ->Iterations(kTimedSteps)
    ->Unit(benchmark::kMillisecond);
