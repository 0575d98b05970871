#include "app/SdkSetup.h"

#include "content/Scenes.h"
#include "core/CohortNames.h"
#include "core/RemoteConfigLoader.h"
#include "meta/DrawerShopController.h"
#include "platform/core/Log.h"
#include "platform/detail/RemoteRecordReader.h"
#include "platform/tween/TweenManager.h"
#include "player/FlightModeController.h"
#include "support/AppRun.h"
#include "support/SdkTestSupport.h"

#include <gmock/gmock.h>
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

// The fields of a record, by name, in declaration order.
template <class T> std::vector<std::pair<std::string, RemoteValue>> FieldsOf(T record)
{
    std::vector<std::pair<std::string, RemoteValue>> out;
    record.VisitFields([&](const char* name, auto& field, auto...) {
        out.emplace_back(name, RemoteValue(std::in_place_type<std::decay_t<decltype(field)>>, field));
    });
    return out;
}

// "Record.Field" for each field where the record the game holds is not the one `answer` makes of
// the constructor defaults.
template <class T>
void CollectDifferences(const T& held, const RemoteRecordReader::Records& answer,
                        std::vector<std::string>& out)
{
    T expected;
    if (const auto it = answer.find(std::string_view(T::kRecordName)); it != answer.end())
        ApplyRemoteRecord(expected, it->second);
    const auto a = FieldsOf(held), b = FieldsOf(expected);
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].second != b[i].second) out.push_back(std::string(T::kRecordName) + "." + a[i].first);
}

// Every record the game has fetched (the loader's and the offline gate's), against `answer`.
std::vector<std::string> RecordsNotAsAnswered(const RemoteRecordReader::Records& answer)
{
    std::vector<std::string> out;
    CollectDifferences(RemoteConfigLoader::GeneralConfig, {}, out); // never fetched
    CollectDifferences(RemoteConfigLoader::EndGameSpeedConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::InteractiveObstacleConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::PitStopConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::LaunchOpsTests, answer, out);
    CollectDifferences(RemoteConfigLoader::PachinkoEndingConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::MysteryPrize, answer, out);
    CollectDifferences(RemoteConfigLoader::DrawerShopConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::BiggerLevelConfig, answer, out);
    CollectDifferences(RemoteConfigLoader::PhysicsSettings, answer, out);
    const FlightModeController* gate = FlightModeController::Instance.Get();
    if (!gate || !gate->config)
        out.push_back("FlightModeConfig (not fetched)");
    else
        CollectDifferences(*gate->config, answer, out);
    return out;
}

// With no --remote-config a run gets the answer the game ships: it loads without a single warning,
// every record the game holds is the file's, and the drawer shop is in the menu.
TEST(SdkSetup, WithoutAFileTheShippedAnswerLoadsWithoutAWarning)
{
    LogCapture log;
    test::AppRun app;
    Engine engine;
    ASSERT_NO_FATAL_FAILURE(app.Start(engine, {}, std::nullopt));
    // The offline gate asks for its record 3 s after it is made, having missed the SDK start-up.
    test::RunFor(engine, 3.5);
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.message;

    const auto answer =
        RemoteRecordReader::ReadFile(ShippedRemoteConfig(engine.assetsDir), AllRemoteRecordKinds());
    EXPECT_FALSE(answer.empty());
    EXPECT_THAT(RecordsNotAsAnswered(answer), testing::IsEmpty());
    EXPECT_NE(engine.FindObjectOfType<DrawerShopController>(), nullptr) << "the shop removes itself when off";
}

// --remote-config none: no answer at all, as when the server never replies; every record keeps the
// defaults in code and the shop is gone. A file named on the command line replaces the shipped one.
TEST(SdkSetup, RemoteConfigNoneLeavesEveryRecordAtItsDefaults)
{
    const ParseResult parsed = ParseAppOptions({"--remote-config", "none"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(RemoteConfigFile(parsed.options, "/game/assets"), std::filesystem::path());
    EXPECT_EQ(RemoteConfigFile(ParseAppOptions({"--remote-config", "my.json"}).options, "/game/assets"),
              std::filesystem::path("my.json"));
    EXPECT_EQ(RemoteConfigFile(ParseAppOptions({}).options, "/game/assets"),
              std::filesystem::path("/game/assets/remote/live.json"));

    LogCapture log;
    test::AppRun app;
    Engine engine;
    ASSERT_NO_FATAL_FAILURE(app.Start(engine, parsed.options, std::nullopt));
    test::RunFor(engine, 3.5);
    for (const LogEntry& e : log.Entries())
        EXPECT_EQ(e.level, LogLevel::Info) << e.message;
    EXPECT_THAT(RecordsNotAsAnswered({}), testing::IsEmpty());
    EXPECT_EQ(engine.FindObjectOfType<DrawerShopController>(), nullptr);
}

TEST(SdkSetup, TheSdkOffersEveryCohortNameOfTheGame)
{
    test::TempFile data(".data");
    Engine engine;
    AppOptions options;
    options.headless = true;
    options.remoteConfigPath = kNoRemoteConfig; // no content folder here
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
        options.remoteConfigPath = kNoRemoteConfig; // no content folder here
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
