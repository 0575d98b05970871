/*
 * Plays the game binary twice with the same arguments and compares what each run leaves: its
 * report, its console text and its analytics events. Each run gets a folder of its own, which is
 * read into memory and deleted before the next run starts, so no saved progress can carry over.
 */
#include "core/CohortNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunOutput {
    std::string report, stdoutText, analytics;
};

// A file that cannot be opened gives an empty string, so callers must check for emptiness before
// trusting that two results are equal.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The analytics lines with their wall-clock stamp taken out: the rest must repeat exactly.
std::string AnalyticsWithoutTime(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line, out;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        j.erase("time");
        out += j.dump() + "\n";
    }
    return out;
}

// The tag gives the two runs different folder names, so a folder path printed to the console would
// show up as a difference.
RunOutput RunHeadless(const std::string& args, const std::string& tag)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-determinism-" + std::to_string(::getpid()) + "-" + tag);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " --headless --autoplay " + args +
                            " --data-dir " + dir.string() + " --report " + (dir / "r.jsonl").string() + " >" +
                            (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // Has to be a non-fatal check, because the fatal kind cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    RunOutput out{ReadAll(dir / "r.jsonl"), ReadAll(dir / "out.txt"),
                  AnalyticsWithoutTime(dir / "analytics.jsonl")};
    std::filesystem::remove_all(dir);
    return out;
}

} // namespace

// Same flags and seed, fresh data folders: the same levels, the same output, the same events.
TEST(HeadlessDeterminism, SameFlagsAndSeedGiveTheSameRun)
{
    const std::string zoning = std::string("--levels 3 --seed 7 --cohort ") + bc::CohortNames::ZoningTheme;
    for (const std::string& args : {std::string("--levels 6 --seed 7"), zoning}) {
        SCOPED_TRACE(args);
        const RunOutput a = RunHeadless(args, "a");
        const RunOutput b = RunHeadless(args, "b");
        // Two missing reports would compare as equal, so an empty one stops the test here.
        ASSERT_FALSE(a.report.empty());
        EXPECT_EQ(a.report, b.report);
        EXPECT_EQ(a.stdoutText, b.stdoutText);
        EXPECT_FALSE(a.analytics.empty());
        EXPECT_EQ(a.analytics, b.analytics);
    }
}
