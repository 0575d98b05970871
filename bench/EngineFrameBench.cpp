#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

using namespace bc;

namespace {

struct Drifter : Component {
    float value = 0;
    void Update() override { value += 0.001f; }
};

// One frame of a busy scene: `objects` live objects with one updating component each, and
// `tweening` of them running an endless yoyo move.
void BM_EngineFrame(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const int tweening = static_cast<int>(state.range(1));
    Engine engine;
    engine.AddModule<TweenManager>();
    for (int i = 0; i < std::max(objects, tweening); ++i) {
        GameObject& o = engine.CreateObject("o");
        o.transform().SetPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        if (i < objects) o.AddComponent<Drifter>();
        if (i < tweening)
            Tweens::Move(o, o.transform().position() + Vec3{1, 2, 0}, 0.5f + 0.001f * static_cast<float>(i))
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60.0f); // starts run, tweens joined

    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);

    state.counters["objects"] = objects;
    state.counters["tweens"] = static_cast<double>(engine.GetModule<TweenManager>()->ActiveCount());
}

} // namespace

BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Args({2000, 0})->Args({0, 500})->Unit(benchmark::kMicrosecond);
