/*
 * Runs a headless game on a private copy of the assets and a small remote-record file, and checks
 * what the live reload does when either is edited. The fixture builds the engine, adds the reload
 * module and waits for the game scene; each test then rewrites a file, has it looked at through
 * CheckNow or by letting game time pass, and may load the scene again to see what the next level
 * uses. Level content is compared by address: the same pointer means the content was kept. The
 * expected step count comes from the shipped level file, read during static initialisation.
 */
#include "tools/LiveReload.h"

#include "app/GameApp.h"
#include "content/Templates.h"
#include "core/GameManager.h"
#include "core/LevelContentModule.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/AutoQuality.h"
#include "device/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace bc {
namespace {

namespace fs = std::filesystem;
namespace q = Tasbrin::Analysis::Optimization;

// Reads the whole file in binary mode, so no line ending is translated. A file that cannot be
// opened gives an empty string, not an error.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text)
{
    // The stream is a temporary, closed and flushed at the end of this statement, so a check made
    // on the next line sees the complete text.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

/// `text` with its first `from` replaced by `to` (which must be there).
std::string Edited(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // This is a non-fatal check, as the function returns a value: if `from` is missing, the test
    // is marked failed and goes on with the text unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

/// Level 1's steps in the shipped content (one number, Min = Max), read from the file itself.
int ShippedLevelOneSteps()
{
    std::ifstream in(std::string(BALLCASCADE_ASSETS_DIR) + "/levels.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::string head = R"("LevelIndex": 1, "NbrStep": {"Min": )";
    const size_t at = s.find(head);
    EXPECT_NE(at, std::string::npos) << "level 1 is the first regular entry, written as " << head;
    // stoi stops at the first character that is not part of the number, so a remainder such as
    // `12, "Max": 12}` gives 12.
    return at == std::string::npos ? 0 : std::stoi(s.substr(at + head.size()));
}

/// How level 1's steps are written, for `steps` steps.
std::string LevelOneSteps(int steps)
{
    const std::string n = std::to_string(steps);
    return R"("LevelIndex": 1, "NbrStep": {"Min": )" + n + R"(, "Max": )" + n + "}";
}

const int kShippedSteps = ShippedLevelOneSteps();
// Built from kShippedSteps, so it must stay below it: objects in one file are initialised in the
// order they are defined. Edited finds it in the file only while Min and Max there are equal and
// spaced as LevelOneSteps writes them.
const std::string kLevelOneSteps = LevelOneSteps(kShippedSteps);

// The game as a windowed run sets it up, but headless, on a copy of the content, with the live
// reload a window would have; playing level 1.
class LiveReloadRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The remote records are static and outlive an engine, so they are reset both before and
        // after a test.
        RemoteConfigLoader::ResetStatics();
        // A directory left by an earlier run is cleared first. The parent has to exist before the
        // copy, which creates only the assets directory below it.
        fs::remove_all(m_dir.Path());
        fs::create_directories(m_dir.Path());
        fs::copy(BALLCASCADE_ASSETS_DIR, assets(), fs::copy_options::recursive);
        // Written before the engine is set up, so that the game starts with a multiplier of 4, the
        // value the remote test expects first.
        Write(remote(), R"({"PitStopConfig": {"MultiplierValue": 4}})");
        AppOptions options;
        options.headless = true;
        options.assetsDir = assets().string();
        options.remoteConfigPath = remote().string();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(SetUpGameEngine(engine, options, *m_display, m_dir.Path() / "data"), 0);
        // The module watches the copied assets, so the tests' edits never reach the shipped files.
        reload = &engine.AddModule<LiveReload>(engine, assets(), LevelTemplates());
        engine.LoadSceneImmediate("launcher_01");
        // The launcher gets up to five seconds to hand over to the game scene; the half second
        // after that lets the level run before a test looks at it.
        ASSERT_TRUE(test::RunUntil(
            engine, [&] { return engine.ActiveSceneName() == "game_01"; }, 5.0));
        test::RunFor(engine, 0.5);
    }
    void TearDown() override
    {
        // The engine is shut down before the statics are reset and its files are removed, so no
        // module is still running on them.
        engine.Shutdown();
        RemoteConfigLoader::ResetStatics();
        q::AutoQuality::ClearOverride();
        SoundManager::isOn = false;
        // With an error code, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(m_dir.Path(), ec);
    }
    fs::path assets() const { return m_dir.Path() / "assets"; }
    fs::path remote() const { return m_dir.Path() / "remote.json"; }
    // The raw pointer serves to tell whether the content was replaced; it does not keep the
    // content alive.
    const LevelContent* Content() const { return engine.GetModule<LevelContentModule>()->Content().get(); }
    // Gives -1 when there is no game manager, so a failed load shows up as a wrong count and not
    // as a null access.
    int StepsOfTheLevel() const { return GameManager::Instance() ? GameManager::Instance()->m_NbrStep : -1; }
    /// Plays on for a while, then builds the next level.
    void NextLevel()
    {
        test::RunFor(engine, 1.0);
        engine.LoadScene("game_01");
        test::RunFor(engine, 0.5);
    }

    // Declared before the engine, which is set up with a reference to it: members are destroyed in
    // reverse order, so the display outlives the engine.
    std::unique_ptr<Display> m_display = Display::Create(DisplayOptions{.headless = true});
    Engine engine;
    LiveReload* reload = nullptr;

private:
    test::TempFile m_dir{".live"};
};

TEST_F(LiveReloadRun, ABrokenLevelEditIsRefusedAndTheGamePlaysOnWithTheOldContent)
{
    ASSERT_EQ(StepsOfTheLevel(), kShippedSteps);
    const std::string original = Read(assets() / "levels.json");
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // The first text is cut in half and cannot be parsed. The second is well-formed JSON whose Min
    // of 0 is refused as a value, so the error names the field.
    const Case cases[] = {
        {"not JSON", original.substr(0, original.size() / 2), "levels.json"},
        {"out of range",
         Edited(original, kLevelOneSteps, R"("LevelIndex": 1, "NbrStep": {"Min": 0, "Max": 9})"), "NbrStep"},
    };
    const LevelContent* before = Content();
    // Each case is made from the original text and not from the file as the last case left it, so
    // it holds one fault only. Both are compared with the same content pointer, taken before the
    // first edit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log(true);
        Write(assets() / "levels.json", c.text);
        reload->CheckNow();
        EXPECT_TRUE(reload->levelEditBroken());
        EXPECT_NE(reload->levelStatus().find(c.error), std::string::npos) << reload->levelStatus();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeps the level content it has"));
        EXPECT_EQ(Content(), before) << "the old content stays";
        NextLevel();
        EXPECT_EQ(engine.ActiveSceneName(), "game_01");
        EXPECT_EQ(StepsOfTheLevel(), kShippedSteps) << "the next level is built from the old content";
        EXPECT_EQ(LevelManager::Instance()->m_allPlayableLevel, before->regular);
    }

    // Put right, the file is read again and the next level follows it.
    Write(assets() / "levels.json", Edited(original, kLevelOneSteps, LevelOneSteps(kShippedSteps + 2)));
    reload->CheckNow();
    EXPECT_FALSE(reload->levelEditBroken());
    EXPECT_NE(Content(), before);
    EXPECT_EQ(StepsOfTheLevel(), kShippedSteps) << "the level being played is left alone";
    NextLevel();
    EXPECT_EQ(StepsOfTheLevel(), kShippedSteps + 2);
}

TEST_F(LiveReloadRun, TheFilesAreLookedAtAboutOnceASecond)
{
    const std::string original = Read(assets() / "levels.json");
    Write(assets() / "levels.json", Edited(original, kLevelOneSteps, LevelOneSteps(kShippedSteps + 1)));
    const LevelContent* before = Content();
    // CheckNow is not called here: the module's own polling has to notice the edit, within one
    // interval and a tenth of a second.
    test::RunFor(engine, LiveReload::kPollSeconds + 0.1);
    EXPECT_NE(Content(), before) << "noticed within a second";
    EXPECT_EQ(StepsOfTheLevel(), kShippedSteps);
    // The first wait lets reading settle before the pointer is taken; the second spans further
    // polls, during which the file does not change and the pointer must not either.
    test::RunFor(engine, 2.5);
    const LevelContent* after = Content();
    test::RunFor(engine, 2.5);
    EXPECT_EQ(Content(), after) << "an unchanged file is not read again";
}

TEST_F(LiveReloadRun, RemoteRecordsOfAGoodEditAreFetchedAtTheNextLevelAndABrokenOneChangesNothing)
{
    ASSERT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 4);
    // The cast gives null if another kind of SDK is installed, so it is asserted before the last
    // checks use it.
    auto* sdk = dynamic_cast<DesktopPublishingSdk*>(engine.GetModule<PublishingSdk>());
    ASSERT_NE(sdk, nullptr);

    Write(remote(), R"({"PitStopConfig": {"MultiplierValue": 7}})");
    reload->CheckNow();
    EXPECT_FALSE(reload->remoteEditBroken());
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 4) << "not under the level being played";
    // An accepted edit is held back until a level is loaded, which is when the multiplier goes
    // from 4 to 7.
    NextLevel();
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 7);

    LogCapture log;
    // The outer closing brace is left out, so the text names a new value of 9 but is not valid
    // JSON.
    Write(remote(), R"({"PitStopConfig": {"MultiplierValue": 9})");
    reload->CheckNow();
    EXPECT_TRUE(reload->remoteEditBroken());
    EXPECT_NE(reload->remoteStatus().find("not valid JSON"), std::string::npos) << reload->remoteStatus();
    NextLevel();
    EXPECT_EQ(RemoteConfigLoader::PitStopConfig.MultiplierValue, 7) << "the records read before stay";
    // The SDK's own record is checked as well as the loader's parsed copy, so the refused 9 must
    // have reached neither.
    const auto record = sdk->GetRemoteRecord("PitStopConfig");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(std::get<int>(record->at("MultiplierValue")), 7);
}

} // namespace
} // namespace bc
