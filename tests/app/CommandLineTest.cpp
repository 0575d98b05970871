#include "app/AppOptions.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace bc;

namespace {

int RunBinary(const std::string& args)
{
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CommandLine, ParsesValuesAndRejectsBadOnes)
{
    struct Case {
        std::vector<std::string> args;
        std::string errorPart; // empty: valid
    };
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--seed=9"}, ""},
        {{"--window", "720x1280"}, ""},
        {{"--no-such-flag"}, "unknown option '--no-such-flag'"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--window", "720"}, "--window"},
        {{"--ads", "maybe"}, "grant|decline|none"},
        {{"--headless=yes"}, "takes no value"},
        {{"--render-level", "3"}, "--out"},
        {{"--levels", "3"}, "--autoplay"},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseAppOptions(c.args);
        if (c.errorPart.empty())
            EXPECT_TRUE(r.error.empty()) << r.error;
        else
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error;
    }
    const ParseResult ok = ParseAppOptions({"--headless", "--frames", "120", "--seed=9", "--sdk-init", "never"});
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 120);
    EXPECT_EQ(ok.options.seed, 9u);
    EXPECT_LT(ok.options.sdkInitDelay, 0);
}

TEST(CommandLine, ExitCodesOfTheBinary)
{
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--version"), 0);
    EXPECT_EQ(RunBinary("--no-such-flag"), 2);
    EXPECT_EQ(RunBinary("--frames abc"), 2);
}

TEST(CommandLine, HeadlessRunKeepsItsSettings)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(RunBinary("--headless --frames 120 --seed 1 --data-dir " + dir.string()), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "settings.db"));
    {
        SettingsStore store(dir / "settings.db");
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.HasKey("level")) << "entering the menu reads, and so stores, the level";
        EXPECT_EQ(store.GetInt("level", 0), 1);
    }
    std::filesystem::remove_all(dir);
}
