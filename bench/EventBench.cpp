// Raising an event with subscribers like the game's: some hold only a pointer to themselves, some
// a weak handle (too big for std::function's inline storage, so copying such a handler allocates).
// heap/raise counts heap calls during the timed raises; it must stay 0.
#include "platform/core/Event.h"

#include "HeapCalls.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace bc;

struct Subscriber {
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    long sum = 0;
};

void BM_EventRaise(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Event<int> event;
    std::vector<std::unique_ptr<Subscriber>> subscribers;
    std::vector<Connection> connections;
    for (int i = 0; i < count; ++i) {
        Subscriber* s = subscribers.emplace_back(std::make_unique<Subscriber>()).get();
        if (i % 2 == 0) {
            connections.push_back(event.Subscribe([s](int v) { s->sum += v; }));
        } else {
            std::weak_ptr<int> weak = s->alive;
            connections.push_back(event.Subscribe([s, weak](int v) {
                if (!weak.expired()) s->sum += v;
            }));
        }
    }
    event.Invoke(1);

    const size_t heapBefore = HeapCalls();
    for (auto _ : state)
        event.Invoke(1);
    const size_t heapCalls = HeapCalls() - heapBefore;

    long total = 0;
    for (const auto& s : subscribers)
        total += s->sum;
    benchmark::DoNotOptimize(total);
    state.counters["subscribers"] = count;
    state.counters["heap/raise"] = static_cast<double>(heapCalls) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_EventRaise)->Arg(1)->Arg(2)->Arg(16)->Arg(256);
