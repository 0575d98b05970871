#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Display.h"
#include "tools/LevelRunReporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

using namespace bc;

// A whole level of the default content, played headless by the autoplayer, from the launcher to
// the result. Reports how many times faster than real time the level runs.
static void BM_AutoplayLevel(benchmark::State& state)
{
    const auto dataDir = std::filesystem::temp_directory_path() / ("bc-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Log::SetVerbose(false);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    double gameSeconds = 0, wallSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Random::InitState(seed++);
        DisplayOptions displayOptions;
        displayOptions.headless = true;
        auto display = Display::Create(displayOptions);
        auto engine = std::make_unique<Engine>(); // in-memory settings: every run is level 1
        LogCapture quiet; // the per-reload duplicate warnings are not what is measured
        if (!display || SetUpGameEngine(*engine, options, *display, dataDir) != 0) {
            state.SkipWithError("set-up failed");
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine->LoadSceneImmediate("launcher_01");
        LevelRunReporter* reporter = engine->FindObjectOfType<LevelRunReporter>();
        while (!engine->QuitRequested() && reporter && reporter->LevelsPlayed() == 0)
            engine->Frame(1.0f / 60.0f);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (reporter && reporter->LastResult()) gameSeconds += reporter->LastResult()->seconds;
        state.PauseTiming();
        engine.reset();
        display.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_level"] = gameSeconds / double(state.iterations());
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond)->Iterations(3);
