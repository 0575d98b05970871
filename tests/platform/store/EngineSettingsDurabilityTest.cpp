#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace bc;

namespace {
struct Writer : Component {
    int frame = 0;
    void Update() override
    {
        ++frame;
        engine().settings().SetInt("frame" + std::to_string(frame), frame);
    }
};
} // namespace

// The engine commits at the end of every frame: a kill right after a frame loses nothing before it.
TEST(EngineSettings, KillAfterAFrameKeepsEverythingCommittedBeforeIt)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto db = dir / "settings.db";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Engine engine(std::make_unique<SettingsStore>(db));
        engine.CreateObject("w").AddComponent<Writer>();
        for (int i = 0; i < 5; ++i)
            engine.Frame(1.0f / 60);
        engine.settings().SetInt("uncommitted", 1); // never reaches the end of a frame
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SettingsStore store(db);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(store.GetInt("frame" + std::to_string(i), -1), i);
    EXPECT_FALSE(store.HasKey("uncommitted"));
    std::filesystem::remove_all(dir);
}
