// One frame of play: N balls pouring through a step with gates. The scene is the game's own
// pieces (ball template, pool and ball manager, multiplying gates, the project's ball layer
// matrix) in a step of the default level width (or several side by side): walls on both sides, two rows of
// gates with pattern walls between them, and a catcher below that hands every ball back to the pool at once
// as the step buckets do. A feeder at the top keeps the pool topped up, so N balls stay in play.
// Each iteration is one 1/60 s frame: the physics steps it runs (0.03 s each, the remote
// default), every component's updates, the timed sequences and the tweens. Nothing is drawn.
#include "content/Templates.h"
#include "content/TemplatesBall.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/Bumper.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/PoolStateManager.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Teleporter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "player/FinalBallBucket.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace bc;

namespace {

constexpr float kHalfWidth = 7.5f;
constexpr float kFrame = 1.0f / 60.0f;

// The bench's stand-in for a receiving bucket: every ball that reaches it goes back to the pool.
struct Catcher : Component {
    int caught = 0;
    void OnTriggerEnter2D(Collider2D& other) override
    {
        GameObject& o = other.gameObject();
        if (o.tag != "Ball") return;
        if (Ball* b = o.GetComponent<Ball>()) {
            ++caught;
            BallManager::Instance()->RemoveBall(*b);
        }
    }
};

// Keeps the pool topped up from a spout that sweeps the top of the step.
struct Feeder : Component {
    int perFrame = 8;
    float halfSpan = 6;
    void Update() override
    {
        BallManager* bm = BallManager::Instance();
        const int room = std::min(perFrame, bm->NbBallToRequest());
        for (int i = 0; i < room; ++i)
            (void)bm->RequestBall(BallRequest({Random::Range(-halfSpan, halfSpan), 2.0f, 0}));
    }
};

GameObject& Box(Engine& engine, const char* name, Vec2 pos, Vec2 size, bool trigger = false)
{
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition({pos.x, pos.y, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return o;
}

void Gate(Engine& engine, Vec2 pos, float width, int factor)
{
    GameObject& o = Box(engine, "Gate", pos, {width - 0.5f, 1.5f}, true);
    auto& gate = o.AddComponent<Multiplicator>();
    gate.m_size = {width, 1.5f};
    const float margin = 0.9f + 0.125f;
    gate.m_boundX = {margin - width / 2, width / 2 - margin};
    gate.m_prefixOperator = "X";
    gate.UpdateOperator(factor);
}

/// Variants of the ball layer matrix, for the measurement that chose the project's one.
enum class Matrix { Project = 0, AllMeet = 1, OwnLayerOnly = 2, OtherLayersOnly = 3, NoBallContact = 4 };

void ApplyMatrix(PhysicsWorld& physics, Matrix m)
{
    ApplyBallLayerMatrix(physics);
    if (m == Matrix::Project) return;
    for (int a : GameLayers::BallLayers)
        for (int b : GameLayers::BallLayers) {
            const bool same = a == b;
            bool meet = true;
            if (m == Matrix::OwnLayerOnly) meet = same;
            if (m == Matrix::OtherLayersOnly) meet = !same;
            if (m == Matrix::NoBallContact) meet = false;
            physics.IgnoreLayerCollision(a, b, !meet);
        }
}

struct PlayScene {
    Engine engine;
    BallManager* balls = nullptr;
    Catcher* catcher = nullptr;
    PhysicsWorld* physics = nullptr;
    LogCapture quiet;

    /// widths: how many default level widths side by side the step is (the same pattern repeated).
    PlayScene(int maxBalls, Matrix matrix, bool specialObstacles = false, int widths = 1)
    {
        const float halfWidth = kHalfWidth * float(widths);
        Random::InitState(7);
        RemoteConfigLoader::ResetStatics();
        engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
        engine.AddModule<TweenManager>();
        physics = engine.GetModule<PhysicsWorld>();
        QualityConfig tier;
        tier.NbBallMax = maxBalls;
        tier.NbBallPerCron = std::max(10, maxBalls / 10);
        const OsQualityConfig tiers{tier, tier, tier};
        engine.Build([&] {
            engine.CreateObject("Quality").AddComponent<QualityController>().SetConfigs(tiers, tiers);
            GameObject& managers = engine.CreateObject("Managers");
            managers.AddComponent<GeneralManager>();
            managers.AddComponent<GameManager>();
            managers.AddComponent<SoundManager>();
            auto& level = engine.CreateObject("Level").AddComponent<LevelManager>();
            GameObject& ending = engine.CreateObject("FinalBucket");
            ending.transform().SetPosition({0, -80, 0});
            level.FinalBallBucket = &ending.AddComponent<FinalBallBucket>();
            GameObject& ballObject = engine.CreateObject("BallManager");
            ballObject.AddComponent<PoolStateManager>();
            balls = &ballObject.AddComponent<BallManager>();
            balls->m_BallPrefab = BallTemplate();

            // The step, as tall as the default level data makes one (17 free above the obstacles,
            // 20 of obstacles, 2 below): side walls, two rows of gates with pattern walls between,
            // a row of pegs, the catcher.
            Box(engine, "WallLeft", {-halfWidth - 0.5f, -17}, {1, 42});
            Box(engine, "WallRight", {halfWidth + 0.5f, -17}, {1, 42});
            for (int i = 0; i < 3 * widths; ++i)
                Gate(engine, {-halfWidth + 2.5f + 5.0f * float(i), -19}, 5, 2);
            for (int i = 0; i < 2 * widths; ++i)
                Gate(engine, {-halfWidth + 3.75f + 7.5f * float(i), -27}, 7.5f, 3);
            for (int i = 1; i < 3 * widths; ++i)
                Box(engine, "Pattern", {-halfWidth + 5.0f * float(i), -19}, {0.3f, 2.5f});
            for (int i = 1; i < 2 * widths; ++i)
                Box(engine, "Pattern", {-halfWidth + 7.5f * float(i), -27}, {0.3f, 2.5f});
            if (specialObstacles) {
                // The pegs' row becomes what the level builder places in a gap and a cell: a row of
                // spinning blades, a teleporter pair and a bumper.
                const float a = 2 * kHalfWidth - 1.2f, b = a / 3 - 0.2f, x0 = b / 2 - a / 2;
                for (float x : {x0, 0.0f, -x0})
                    engine.Instantiation(BuildSpinningBlades, {x, -33, 0})
                        .GetComponent<SpinningBlades>()
                        ->Init(b, 0.3f);
                GameObject& in = engine.Instantiation(BuildTeleporter, {-5, -30, 0});
                GameObject& out = engine.Instantiation(BuildTeleporter, {5, -30, 0});
                in.GetComponent<Teleporter>()->Init({4, 1.5f}, *out.GetComponent<Teleporter>());
                out.GetComponent<Teleporter>()->Init({4, 1.5f}, *in.GetComponent<Teleporter>());
                engine.Instantiation(BuildBumper, {0, -30, 0})
                    .GetComponent<Bumper>()
                    ->Init(2.5f, 1.5f, {-25, -24}, {-6, 6}, false);
            } else {
                for (int i = 0; i < 3 * widths; ++i)
                    Box(engine, "Peg", {-halfWidth + 2.5f + 5.0f * float(i), -33}, {0.6f, 0.6f});
            }
            catcher = &Box(engine, "Catcher", {0, -37.5f}, {2 * halfWidth, 1}, true).AddComponent<Catcher>();
            auto& feeder = engine.CreateObject("Feeder").AddComponent<Feeder>();
            feeder.perFrame = std::max(8, maxBalls / 40);
            feeder.halfSpan = halfWidth - 1.5f;
        });
        for (const Ref<Ball>& slot : *balls->m_Pool->GetItems().at(PoolObjectState::ReadyToEnable))
            if (Ball* b = slot.Get()) b->m_ScreenWidth = halfWidth + 2;
        ApplyMatrix(*physics, matrix);
        engine.Frame(kFrame);
        ApplyMatrix(*physics, matrix); // ReduceCollision(false) at start set each layer with itself
    }
    ~PlayScene() { RemoteConfigLoader::ResetStatics(); }

    int InPlay() const
    {
        int n = 0;
        balls->m_Pool->ForEachEnabled([&](Ball&) { ++n; });
        return n;
    }
};

void RunPlay(benchmark::State& state, Matrix matrix, bool specialObstacles = false, int widths = 1)
{
    const int n = static_cast<int>(state.range(0));
    PlayScene scene(n, matrix, specialObstacles, widths);
    // Pour until the pool is (nearly) all in play, then a few seconds more to settle the stream.
    for (int i = 0; i < 60 * 20 && scene.InPlay() < n * 95 / 100; ++i)
        scene.engine.Frame(kFrame);
    for (int i = 0; i < 120; ++i)
        scene.engine.Frame(kFrame);

    const int caughtBefore = scene.catcher->caught;
    double inPlay = 0, swept = 0;
    int64_t frames = 0, stepped = 0;
    for (auto _ : state) {
        const uint64_t step = scene.physics->stepCount();
        scene.engine.Frame(kFrame);
        if (scene.physics->stepCount() != step) {
            swept += scene.physics->sweptBodies();
            ++stepped;
        }
        inPlay += scene.InPlay();
        ++frames;
    }
    state.counters["balls"] = frames ? inPlay / double(frames) : 0;
    state.counters["caught/s"] =
        frames ? (scene.catcher->caught - caughtBefore) / (double(frames) * kFrame) : 0;
    state.counters["contacts"] = scene.physics->contactCount();
    // Bodies swept for continuous collision in a step (the last of a frame), on average.
    state.counters["swept"] = stepped ? swept / double(stepped) : 0;
}

void BM_PlayFrame(benchmark::State& state)
{
    RunPlay(state, Matrix::Project);
}

// N balls in a step two level widths wide (the pattern twice): /2000 holds its balls as densely as
// BM_PlayFrame/1000 does, so the pair shows how the cost grows with the balls alone, where
// BM_PlayFrame/2000 also packs them twice as close.
void BM_PlayFrameWide(benchmark::State& state)
{
    RunPlay(state, Matrix::Project, false, 2);
}

// The same frame with spinning blades, a teleporter pair and a bumper acting on the balls.
void BM_PlayFrameObstacles(benchmark::State& state)
{
    RunPlay(state, Matrix::Project, true);
}

// The same frame under other ball layer matrices (second argument, see Matrix).
void BM_PlayFrameMatrix(benchmark::State& state)
{
    RunPlay(state, static_cast<Matrix>(state.range(1)));
}

} // namespace

BENCHMARK(BM_PlayFrame)->Arg(200)->Arg(600)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PlayFrameWide)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PlayFrameObstacles)->Arg(600)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PlayFrameMatrix)->ArgsProduct({{600}, {1, 2, 3, 4}})->Unit(benchmark::kMillisecond)->MinTime(3);
// One ball layer of BM_PlayFrame/1000 and /2000 on its own: the balls of a layer meet only each
// other, so these are what each layer costs with a broad phase of its own, and their ratio is the
// growth no broad phase can remove.
BENCHMARK(BM_PlayFrameMatrix)->Args({250, 1})->Args({500, 1})->Unit(benchmark::kMillisecond)->MinTime(3);
