// Catching balls: a step bucket and the final cup taking one ball after another, as a gate pouring
// hundreds of balls a second makes them. heap/catch counts C++ heap calls made during the catches
// themselves (the bucket, the level controller's report, the ball's return to the pool); it must
// stay at 0 once the effect caches and lists have reached their size.
#include "content/TemplatesBuckets.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/StarManager.h"
#include "device/QualityController.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/BallRequest.h"
#include "gameplay/Pool.h"
#include "gameplay/PoolStateManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenManager.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)
// The replaced operator new takes its memory from malloc (so the program's malloc counter still
// sees it); g++ cannot tell that the pair matches once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
size_t g_newCalls = 0;
} // namespace
void* operator new(std::size_t n)
{
    ++g_newCalls;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
static size_t NewCalls()
{
    return g_newCalls;
}
#else
static size_t NewCalls()
{
    return 0;
}
#endif

namespace {

using namespace bc;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCatchesPerFrame = 8; // ~480 a second

void TestBall(GameObject& root)
{
    root.tag = "Ball";
    root.AddComponent<Rigidbody2D>();
    root.AddComponent<CircleCollider2D>();
    root.AddComponent<Ball>();
}

struct Level {
    Engine engine;
    GameManager* game = nullptr;
    BallManager* balls = nullptr;

    Level()
    {
        engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
        engine.AddModule<TweenManager>();
        QualityConfig tier;
        tier.NbBallMax = 400;
        tier.NbBallBucketThreshold = 200;
        const OsQualityConfig tiers{tier, tier, tier};
        engine.Instantiation([&](GameObject& m) {
            m.AddComponent<QualityController>().SetConfigs(tiers, tiers);
            m.AddComponent<GeneralManager>();
            game = &m.AddComponent<GameManager>();
            m.AddComponent<StarManager>();
            m.AddComponent<MoneyManager>();
            m.AddComponent<PoolStateManager>();
            balls = &m.AddComponent<BallManager>();
            balls->m_BallPrefab = TestBall;
        });
        engine.Frame(kFrame);
        game->NbActiveBall = 1 << 30; // the step never completes
        game->m_GoalStar3 = 1 << 30;  // the cup never bursts
    }
    /// A ball brought into play through the pool, as the creation job makes it.
    Ball* NewBall(Vec3 at)
    {
        Ball* ball = balls->m_Pool->CreatePoolable(at);
        ball->Reset();
        ball->Init();
        return ball;
    }
};

template <class B> void RunCatches(benchmark::State& state, Level& level, B& bucket, int warmup)
{
    for (int i = 0; i < warmup; ++i) {
        bucket.OnTriggerEnter2D(*level.NewBall(bucket.transform().position())->m_Collider);
        if (i % kCatchesPerFrame == 0) level.engine.Frame(kFrame);
    }
    size_t heap = 0;
    int64_t catches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.engine.Frame(kFrame); // effects time out, the pool settles
        Ball* next[kCatchesPerFrame];
        for (Ball*& b : next)
            b = level.NewBall(bucket.transform().position());
        state.ResumeTiming();
        const size_t before = NewCalls();
        for (Ball* b : next)
            bucket.OnTriggerEnter2D(*b->m_Collider);
        heap += NewCalls() - before;
        catches += kCatchesPerFrame;
    }
    state.SetItemsProcessed(catches);
    state.counters["heap/catch"] = catches ? static_cast<double>(heap) / static_cast<double>(catches) : 0.0;
}

void BM_StepBucketCatch(benchmark::State& state)
{
    Level level;
    BallBucket& bucket = *level.engine.Instantiation(BuildBallBucket, {0, -12, 0}).GetComponent<BallBucket>();
    bucket.Init(3, 3);
    bucket.m_IsReceiving = true;
    bucket.m_BallInsideList.reserve(1 << 20); // the level-long list is not what is measured
    RunCatches(state, level, bucket, 100);
}

void BM_FinalCupCatch(benchmark::State& state)
{
    Level level;
    GameObject& ending = level.engine.Instantiation(BuildFinalBucket, {0, -80, 0});
    FinalBallBucket& cup = *ending.FindChild("FinalBucket")->GetComponent<FinalBallBucket>();
    cup.Init(3, 3, {});
    // Past the threshold: every catch also hands the oldest ball back.
    RunCatches(state, level, cup, 260);
    state.counters["kept"] = static_cast<double>(cup.m_BallInsideList.size());
}

} // namespace

BENCHMARK(BM_StepBucketCatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinalCupCatch)->Unit(benchmark::kMicrosecond);
