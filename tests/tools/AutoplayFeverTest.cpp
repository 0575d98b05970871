/*
 * Plays three levels with the real binary in a child process, then compares the fevers in its
 * JSON-lines report with the key left in its settings store. The test does this twice, with an
 * empty remote configuration and with the fever ending off.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace bc;

namespace {

struct FeverRun {
    int levels = 0, fevers = 0;
    bool stored = false; ///< "FeverAlreadyUsedOneTime" in the store afterwards
};

FeverRun RunLevels(const std::string& name, const std::string& remoteJson)
{
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could hold a store that already has the
    // key.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto config = dir / "remote.json";
    // The temporary stream closes with this statement, so the child reads a complete file.
    std::ofstream(config) << remoteJson;
    const auto report = dir / "r.jsonl";
    const std::string cmd =
        std::string(BALLCASCADE_BINARY) + " --headless --autoplay --levels 3 --seed 2 --remote-config " +
        config.string() + " --data-dir " + dir.string() + " --report " + report.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // ASSERT_TRUE would not compile in a function that returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    FeverRun run;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        ++run.levels;
        // The bool adds 0 or 1, so true, false, true gives 2; a missing key throws.
        run.fevers += nlohmann::json::parse(line).at("fever").get<bool>();
    }
    {
        // This scope destroys the store before its folder is removed.
        SettingsStore store(dir / "settings.db");
        run.stored = store.HasKey("FeverAlreadyUsedOneTime");
    }
    std::filesystem::remove_all(dir);
    return run;
}

} // namespace

// The report's "fever" follows what the game stores when a fever starts; the remote switch turns
// the fever ending off.
TEST(AutoplayRun, TheReportSaysWhichLevelsHadTheirFever)
{
    const FeverRun on = RunLevels("bc-fever-on", "{}");
    EXPECT_EQ(on.levels, 3);
    EXPECT_GT(on.fevers, 0) << "the shipped thresholds give a first fever within three levels";
    EXPECT_LT(on.fevers, on.levels) << "and not one in every level";
    EXPECT_TRUE(on.stored);

    const FeverRun off = RunLevels("bc-fever-off", R"({"LaunchOpsTestsConfig": {"FeverEnding": false}})");
    EXPECT_EQ(off.levels, 3);
    EXPECT_EQ(off.fevers, 0);
    EXPECT_FALSE(off.stored);
}
