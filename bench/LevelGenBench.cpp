/*
 * Times LGS_Procedural creating one level at the largest size the loaded content allows.
 * LargestLevel picks the level data and pins its counts, then BM_GenerateLevel gives each
 * iteration a new BenchScene and runs the generator against that scene's LevelManager. Loading,
 * scene set-up and scene teardown stay outside the timing.
 */
#include "content/Templates.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelContent.h"
#include "core/LevelManager.h"
#include "levelgen/LGS_Procedural.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace bc;

namespace {

/// The biggest level the content can ask for: the data with the most cells at most, its step, row
/// and column counts fixed at their maximum.
std::shared_ptr<const LevelData> LargestLevel(const LevelContent& content)
{
    std::vector<std::shared_ptr<const LevelData>> all = content.regular;
    all.insert(all.end(), content.special.begin(), content.special.end());
    all.insert(all.end(), {content.single, content.bonus, content.wide, content.alternate});
    // Ranks by steps × rows × columns × Width at their maxima: 10 steps, 4 rows, 5 columns and
    // width 1 give 200. The strict comparison below keeps the earlier entry on a tie.
    auto size = [](const LevelData& d) { return d.NbrStep.Max * d.NbrLine.Max * d.NbrColumn.Max * d.Width; };
    std::shared_ptr<const LevelData> best = all.front();
    for (const auto& d : all)
        if (size(*d) > size(*best)) best = d;
    // Pinned on a copy, since the original is const and shared with the content the scenes are
    // configured from.
    auto fixed = std::make_shared<LevelData>(*best);
    fixed->NbrStep.Min = fixed->NbrStep.Max;
    fixed->NbrLine.Min = fixed->NbrLine.Max;
    fixed->NbrColumn.Min = fixed->NbrColumn.Max;
    return fixed;
}

// The engine owns the component manager points to, so the pointer is good only while the scene
// lives.
struct BenchScene {
    Engine engine;
    LevelManager* manager = nullptr;
    explicit BenchScene(const LevelContent& content)
    {
        engine.AddModule<TweenManager>();
        engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
        engine.Build([&] {
            GameObject& managers = engine.CreateObject("Managers");
            managers.AddComponent<GameManager>();
            manager = &managers.AddComponent<LevelManager>();
            manager->Configure(content);
        });
    }
};

// Building the largest level of the content, every object of it, as entering the menu does.
void BM_GenerateLevel(benchmark::State& state)
{
    const LevelContentResult loaded = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates());
    if (!loaded.content) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    const auto data = LargestLevel(*loaded.content);
    uint64_t seed = 1;
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BenchScene>(*loaded.content);
        // Seeded once the scene exists, so random draws during set-up cannot shift the level.
        // Seeds run 1, 2, 3 and start over whenever the function is called again.
        Random::InitState(seed++);
        const size_t before = scene->engine.ObjectCount();
        state.ResumeTiming();

        LGS_Procedural generator(*scene->manager, data, loaded.content->prefabs, loaded.content->global,
                                 nullptr);
        benchmark::DoNotOptimize(generator.CreatLevel());

        state.PauseTiming();
        // Counted before the scene goes, without the objects set-up made; the counter reports the
        // last iteration's level.
        objects = scene->engine.ObjectCount() - before;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
    state.SetLabel(data->Name + " " + std::to_string(data->NbrStep.Max) + " steps x " +
                   std::to_string(data->NbrLine.Max) + " rows x " + std::to_string(data->NbrColumn.Max) +
                   " columns");
}
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);

} // namespace
