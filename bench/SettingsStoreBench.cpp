/*
 * Times SettingsStore::Commit on a real database file, once with 20 changed keys and once with
 * nothing changed. Each benchmark works in its own temporary folder, which BenchDir empties before
 * use and removes afterwards. The first timing includes the Set calls, as they stand inside the
 * timed loop.
 */
#include "platform/store/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps two runs at once apart. The destructor uses the overload with
// an error code, so a failed removal doesn't throw from it.
struct BenchDir {
    fs::path path = fs::temp_directory_path() / ("ballcascade-bench-" + std::to_string(getpid()));
    BenchDir() { fs::remove_all(path); }
    ~BenchDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// What a busy frame costs at its end: a score, stars, money and a few flags changed at once.
void BM_SettingsCommit(benchmark::State& state)
{
    // Declared before the store, so the store is destroyed before its folder is deleted.
    BenchDir dir;
    bc::SettingsStore store(dir.path / "settings.db");
    if (!store.IsPersistent()) {
        state.SkipWithError("settings file could not be opened");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 20; ++i)
        keys.push_back("key_" + std::to_string(i));
    // Raised in every pass so that each key gets a new value: "value1", 0.5 and 1, then "value2",
    // 1.0 and 2.
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 20; ++i) {
            if (i % 3 == 0)
                store.SetString(keys[i], "value" + std::to_string(round));
            else if (i % 3 == 1)
                store.SetFloat(keys[i], static_cast<float>(round) * 0.5f);
            else
                store.SetInt(keys[i], round);
        }
        store.Commit();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SettingsCommit);

// The end of a frame that changed nothing.
void BM_SettingsCommitClean(benchmark::State& state)
{
    BenchDir dir;
    bc::SettingsStore store(dir.path / "settings.db");
    // This change is committed before timing, so the loop starts from a store with nothing left to
    // write.
    store.SetInt("level", 1);
    store.Commit();
    for (auto _ : state) {
        store.Commit();
        benchmark::DoNotOptimize(store.IsDirty());
    }
}
BENCHMARK(BM_SettingsCommitClean);

} // namespace
