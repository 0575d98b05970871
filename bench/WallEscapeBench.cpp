// The wall-escape run at full size: balls thrown at every solid shape of levels built from the
// game's templates, at every tier and at time scales 1 and 3, and movable gates dragged through
// waiting balls (tools/WallEscape.h). Not a timing: the counters are what it is run for, and
// "escaped" must be 0. The balls that escaped, if any, are printed.
#include "tools/WallEscape.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void Run(benchmark::State& state, bool discrete)
{
    bc::WallEscapeOptions options;
    options.discreteBalls = discrete;
    options.assetsDir = BALLCASCADE_ASSETS_DIR;
    options.gameLevels = {1, 2, 3, 5, 8, 13};
    options.throwsPerLevel = static_cast<int>(state.range(0));
    options.ballsPerDrag = 40;
    bc::WallEscapeResult result;
    for (auto _ : state)
        result = bc::WallEscape(options).Run();
    std::string met;
    for (const std::string& name : result.shapesMet)
        met += (met.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "walls met: %s\n", met.c_str());
    for (const std::string& e : result.escapes)
        std::fprintf(stderr, "escaped: %s\n", e.c_str());
    state.counters["levels"] = result.levelsBuilt;
    state.counters["throws"] = result.throws;
    state.counters["hits"] = result.hits;
    state.counters["dragged"] = result.dragged;
    state.counters["played"] = result.played;
    state.counters["escaped"] = result.escaped;
    state.counters["shapes"] = static_cast<double>(result.shapesMet.size());
}

void BM_WallEscape(benchmark::State& state)
{
    Run(state, false);
}

// The same with balls that collide discretely: what continuous collision prevents.
void BM_WallEscapeDiscrete(benchmark::State& state)
{
    Run(state, true);
}

} // namespace

BENCHMARK(BM_WallEscape)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WallEscapeDiscrete)->Arg(2000)->Iterations(1)->Unit(benchmark::kSecond);
