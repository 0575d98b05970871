#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool OnPath(const char* program)
{
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

// A real window loads the X11 and graphics driver libraries, which keep memory at exit; in a
// sanitized build the leak check at exit must not fail the run on them.
TEST(WindowedRun, ARealWindowOpensAndTheGameExitsCleanly)
{
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const auto dir = std::filesystem::temp_directory_path() / ("bc-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string cmd =
        "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 540x960x24' " +
        std::string(BALLCASCADE_BINARY) + " --window 540x960 --frames 30 --data-dir " + dir.string() + " >" +
        (dir.string() + ".log") + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << dir.string() << ".log";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) std::filesystem::remove(dir.string() + ".log");
    std::filesystem::remove_all(dir);
}
