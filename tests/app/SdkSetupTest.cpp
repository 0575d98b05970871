#include "app/SdkSetup.h"

#include "content/Scenes.h"
#include "core/CohortNames.h"
#include "core/RemoteConfigLoader.h"
#include "platform/tween/TweenManager.h"
#include "player/FlightModeController.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace bc {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

// Runs the real game binary headless in its own data folder.
RunResult RunGame(const std::string& args, const std::filesystem::path& dataDir)
{
    const std::string cmd = std::string("cd ") + std::filesystem::temp_directory_path().string() + " && " +
                            BALLCASCADE_BINARY + " --headless --data-dir '" + dataDir.string() + "' " + args +
                            " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe))
        r.output.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SdkSetup, BrokenRemoteConfigurationWarnsAndTheGameStillRuns)
{
    test::TempFile data(".data");
    test::TempFile notJson("-bad.json", "{\n  \"PitStopConfig\": {\n    \"Enabled\": yes\n  }\n}\n");
    test::TempFile mistyped("-typed.json", R"({"PitStopConfig": {"Enabled": "yes"}})");

    const RunResult bad =
        RunGame("--frames 300 --remote-config " + notJson.Path().filename().string(), data.Path());
    EXPECT_EQ(bad.exitCode, 0) << bad.output;
    EXPECT_NE(bad.output.find(notJson.Path().filename().string() + ":3:16: not valid JSON"),
              std::string::npos)
        << bad.output;

    const RunResult typed = RunGame("--frames 300 --remote-config " + mistyped.Path().string(), data.Path());
    EXPECT_EQ(typed.exitCode, 0) << typed.output;
    EXPECT_NE(typed.output.find("PitStopConfig.Enabled should be a bool"), std::string::npos) << typed.output;

    // Printing a value this deep for its warning used to overflow the stack.
    test::TempFile deep("-deep.json", R"({"PitStopConfig": {"MultiplierValue": )" + std::string(200000, '[') +
                                          std::string(200000, ']') + "}}");
    const RunResult tooDeep = RunGame("--frames 300 --remote-config " + deep.Path().string(), data.Path());
    EXPECT_EQ(tooDeep.exitCode, 0) << tooDeep.output.substr(0, 2000);
    EXPECT_NE(tooDeep.output.find(deep.Path().string() + ":1:"), std::string::npos) << tooDeep.output;
    EXPECT_NE(tooDeep.output.find("nested deeper than 64 levels; every remote record keeps its defaults"),
              std::string::npos)
        << tooDeep.output;

    test::TempFile ranged("-range.json", R"({"PhysicsSettings": {"StartOverrideValue": 1.0}})");
    const RunResult outOfRange =
        RunGame("--frames 300 --remote-config " + ranged.Path().string(), data.Path());
    EXPECT_EQ(outOfRange.exitCode, 0) << outOfRange.output;
    EXPECT_NE(
        outOfRange.output.find("PhysicsSettings.StartOverrideValue is out of range (from 0.005 to 0.05)"),
        std::string::npos)
        << outOfRange.output;
    std::filesystem::remove_all(data.Path());
}

TEST(SdkSetup, TheSdkOffersEveryCohortNameOfTheGame)
{
    test::TempFile data(".data");
    Engine engine;
    AppOptions options;
    options.headless = true;
    AddPublishingSdk(engine, options, data.Path());
    const std::vector<std::string> names = engine.GetModule<PublishingSdk>()->GetAbCohortNames();
    EXPECT_EQ(names, std::vector<std::string>(CohortNames::All.begin(), CohortNames::All.end()));
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names.front(), CohortNames::PreviousVersion_1_6);
    EXPECT_EQ(names.back(), CohortNames::SpeedUpButton);
    std::filesystem::remove_all(data.Path());
}

TEST(SdkSetup, StartUpSceneHandsOverToTheGameWithTheOfflineGate)
{
    test::TempFile data(".data");
    for (const double initDelay : {0.2, -1.0}) {
        RemoteConfigLoader::ResetStatics();
        Engine engine;
        engine.AddModule<TweenManager>(); // the game's screens animate from the start
        AppOptions options;
        options.headless = true;
        options.sdkInitDelay = initDelay;
        AddPublishingSdk(engine, options, data.Path());
        engine.AddModule<TweenManager>(); // the game scene's interface animates from its first frame
        RegisterGameScenes(engine);
        engine.LoadSceneImmediate("launcher_01");
        const double expected = initDelay >= 0 ? initDelay : RemoteConfigLoader::kEmergencyDelaySeconds;
        test::RunFor(engine, expected - 0.05);
        EXPECT_EQ(engine.ActiveSceneName(), "launcher_01") << initDelay;
        test::RunFor(engine, 0.1);
        EXPECT_EQ(engine.ActiveSceneName(), "game_01") << initDelay;
        EXPECT_NE(FlightModeController::Instance.Get(), nullptr);
    }
    RemoteConfigLoader::ResetStatics();
    std::filesystem::remove_all(data.Path());
}

} // namespace
} // namespace bc
