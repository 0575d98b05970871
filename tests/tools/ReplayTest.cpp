/*
 * Checks recording and replaying both from outside, by running the game binary through the shell,
 * and from inside, by calling LoadReplay and Replay directly. The binary runs leave their reports
 * and printed output in a temporary directory, where the tests compare them. A session has to be
 * recorded before it can be replayed, and the second session shares the first one's data directory
 * so that it starts from stored progress. The helpers rely on POSIX process calls.
 */
#include "tools/Replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace bc {
namespace {

// A missing file reads as an empty string, so this can also be used in a failure message when a
// run produced no output.
std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunGameBinary(const std::string& args, const std::filesystem::path& output)
{
    // The arguments are joined without quoting, so paths passed in must hold no spaces or shell
    // characters. Standard error is redirected after standard output, which sends both to the same
    // file.
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " " + args + " >" + output.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // The exit code can be read only if the process ended normally; -1 stands for every other
    // outcome.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TempDir {
    // The process id keeps test programs running side by side apart. Two of these alive in one
    // process would share a path, and the second would empty the first.
    TempDir() : path(std::filesystem::temp_directory_path() / ("bc-replay-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

TEST(Replay, AnAutoplayedSessionReplaysToTheSameReport)
{
    TempDir t;
    const auto rec = t.path / "session.replay";
    ASSERT_EQ(RunGameBinary("--headless --autoplay --levels 2 --seed 11 --report " +
                                (t.path / "a.jsonl").string() + " --data-dir " + (t.path / "data").string() +
                                " --record " + rec.string(),
                            t.path / "a.out"),
              0)
        << ReadFile(t.path / "a.out");
    // The replay is given no seed, level count or data directory: what it needs of them has to
    // come from the recording.
    ASSERT_EQ(
        RunGameBinary("--headless --replay " + rec.string() + " --report " + (t.path / "b.jsonl").string(),
                      t.path / "b.out"),
        0)
        << ReadFile(t.path / "b.out");
    const std::string original = ReadFile(t.path / "a.jsonl");
    // The report holds one line per level, so two levels give two line ends. This also keeps the
    // comparison below from passing on two empty files.
    EXPECT_EQ(std::count(original.begin(), original.end(), '\n'), 2);
    EXPECT_EQ(ReadFile(t.path / "b.jsonl"), original);

    // A session that had progress replays from that progress: a second session from the same store.
    ASSERT_EQ(RunGameBinary("--headless --autoplay --levels 1 --seed 12 --report " +
                                (t.path / "c.jsonl").string() + " --data-dir " + (t.path / "data").string() +
                                " --record " + rec.string(),
                            t.path / "c.out"),
              0);
    // The recording path is used again, so this replays the second session. It started with
    // progress, yet no data directory is passed here.
    ASSERT_EQ(
        RunGameBinary("--headless --replay " + rec.string() + " --report " + (t.path / "d.jsonl").string(),
                      t.path / "d.out"),
        0)
        << ReadFile(t.path / "d.out");
    // The first session played levels 1 and 2 into the shared store, so the one level of the
    // second session is level 3.
    EXPECT_NE(ReadFile(t.path / "c.jsonl").find("\"level\":3"), std::string::npos);
    EXPECT_EQ(ReadFile(t.path / "d.jsonl"), ReadFile(t.path / "c.jsonl"));
}

TEST(Replay, RefusesFilesOfAnotherVersionOrBroken)
{
    TempDir t;
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"replay":1,"game":"0.0.1","seed":1,"args":[],"quality":2,"screen":[540,960],"settings":{}})",
         "recorded by game version 0.0.1 (replay format 1); this is version 9.9 (format 1)"},
        {R"({"replay":7,"game":"9.9","seed":1,"args":[],"quality":2,"screen":[540,960],"settings":{}})",
         "recorded by game version 9.9 (replay format 7)"},
        {R"({"f":1,"p":"press","x":1,"y":2})", "not a replay (no header line)"},
        {"", "not a replay (empty)"},
        {"{\"replay\":1,\"game\":\"9.9\",\"seed\":1,\"args\":[],\"quality\":2,\"screen\":[540,960],"
         "\"settings\":{}}\n{\"f\":3,\"p\":\"poke\",\"x\":1,\"y\":2}",
         "line 2: unknown pointer action"},
        {"{\"replay\":1,\"game\":\"9.9\",\"seed\":1,\"args\":[],\"quality\":2,\"screen\":[540,960],"
         "\"settings\":{}}\n{\"f\":3,\"dt\":-1}",
         "line 2: frame time must be above 0"},
        {"{\"replay\":1,\"game\":\"9.9\",\"seed\":1,\"args\":[],\"quality\":2,\"screen\":[540,960],"
         "\"settings\":{}}\n[1]",
         "line 2: not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same file, and the temporary stream closes it before LoadReplay
        // opens it.
        std::ofstream(t.path / "r.replay") << c.text;
        const ReplayLoadResult r = LoadReplay(t.path / "r.replay", "9.9");
        EXPECT_FALSE(r.replay);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    // The binary says so and stops with the command-line exit code.
    std::ofstream(t.path / "old.replay") << cases[0].text;
    EXPECT_EQ(RunGameBinary("--headless --replay " + (t.path / "old.replay").string(), t.path / "out"), 2);
    EXPECT_NE(ReadFile(t.path / "out").find("recorded by game version 0.0.1"), std::string::npos)
        << ReadFile(t.path / "out");
}

TEST(Replay, FrameTimesFollowTheirChanges)
{
    Replay r;
    // Each entry is a first frame and the time that holds from there on. Frame 9 therefore still
    // has 0.02, frame 10 has 0.05, and frame 500, past the last entry, keeps 0.05.
    r.frameTimes = {{0, 0.02f}, {10, 0.05f}};
    EXPECT_FLOAT_EQ(r.FrameTime(0), 0.02f);
    EXPECT_FLOAT_EQ(r.FrameTime(9), 0.02f);
    EXPECT_FLOAT_EQ(r.FrameTime(10), 0.05f);
    EXPECT_FLOAT_EQ(r.FrameTime(500), 0.05f);
    r.events = {{42, PointerAction::Press, {1, 2}}};
    // The end is one past the last event: an event on frame 42 gives 43.
    EXPECT_EQ(r.EndFrame(), 43u);
}

} // namespace
} // namespace bc
