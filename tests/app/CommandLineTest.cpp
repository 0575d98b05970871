/*
 * Checks the command line at two depths. Argument lists go straight to ParseAppOptions, whose
 * error, warnings and option values are compared, and the built game binary is started through the
 * shell, where only its exit code, its output and the files it leaves can be seen. Tests that
 * touch the disk use a temporary folder named with the process id, emptied before use and removed
 * at the end. In the content test the order of steps matters: a file broken for one case is
 * restored before another is broken, so that a refusal can be traced to one file.
 */
#include "app/AppOptions.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace bc;

namespace {

// Gives the binary's exit code, or -1 when the shell did not end normally. No test expects -1, so
// such an end fails the comparison instead of passing for a real code.
int RunBinary(const std::string& args)
{
    // The shell splits args at spaces and nothing is quoted here, so a path handed in must not
    // contain spaces or shell characters. Standard output is redirected first and standard error
    // then joins it, which silences both.
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Runs one table for acceptance and refusal, then looks at the values that accepted options leave
// behind, since the table alone would not notice a value parsed wrongly.
TEST(CommandLine, ParsesValuesAndRejectsBadOnes)
{
    struct Case {
        std::vector<std::string> args;
        std::string errorPart; // empty: valid
    };
    // Pairs given in both orders, such as --no-ads with --ads, pin down that the message names the
    // options in the order they were typed. The --sdk-init rows accept plain decimals like 1.5 and
    // .5 but refuse hexadecimal, exponent and infinity forms, which the C number functions would
    // take. The meaning of --levels depends on its company: with --balance it may be a range such
    // as 1-30, while with --autoplay a range is refused.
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
        {{"--render-level", "100001", "--out", "l.png"}, "a level number from 1 to 100000, got '100001'"},
        {{"--levels", "3"}, "--autoplay"},
        {{"--no-ads", "--ads", "grant"}, "options '--no-ads' and '--ads' cannot be used together"},
        {{"--ads=decline", "--no-ads"}, "options '--ads' and '--no-ads' cannot be used together"},
        {{"--render-level", "2", "--out", "l.png", "--autoplay"},
         "options '--render-level' and '--autoplay' cannot be used together"},
        {{"--autoplay", "--render-level=2", "--out", "l.png"},
         "options '--autoplay' and '--render-level' cannot be used together"},
        {{"--frames", "10", "--frames=20"}, "option '--frames' is given twice"},
        {{"--no-ads", "--no-ads"}, "option '--no-ads' is given twice"},
        {{"--sdk-init", "0x10"}, "--sdk-init"},
        {{"--sdk-init", "1e2"}, "--sdk-init"},
        {{"--sdk-init", "inf"}, "--sdk-init"},
        {{"--sdk-init", "-1"}, "--sdk-init"},
        {{"--sdk-init", "."}, "--sdk-init"},
        {{"--sdk-init", "3601"}, "--sdk-init"},
        {{"--sdk-init", "1.5"}, ""},
        {{"--sdk-init", ".5"}, ""},
        {{"--render-level", "2", "--out", "l.png"}, ""},
        {{"--balance", "out", "--seeds", "8", "--levels", "1-30"}, ""},
        {{"--balance", "out", "--seeds", "2", "--levels", "5", "--cohort", "A", "--cohort", "B"}, ""},
        {{"--balance", "out", "--levels", "1-30"}, "option '--balance' needs '--seeds N'"},
        {{"--balance", "out", "--seeds", "8"}, "option '--balance' needs '--levels A-B'"},
        {{"--balance", "out", "--seeds", "8", "--levels", "30-1"}, "a range A-B with 1 <= A <= B"},
        {{"--balance", "out", "--seeds", "8", "--levels", "1-x"}, "a range A-B"},
        {{"--balance", "out", "--seeds", "8", "--levels", "2", "--autoplay"},
         "options '--balance' and '--autoplay' cannot be used together"},
        {{"--autoplay", "--levels", "1-30"}, "option '--levels A-B' needs '--balance DIR'"},
        {{"--seeds", "3"}, "option '--seeds' needs '--balance DIR'"},
        {{"--cohort", "A", "--cohort", "B"}, "option '--cohort' is given twice"},
        {{"--replay", "s.replay", "--headless", "--report", "r.jsonl", "--frames", "9"}, ""},
        {{"--replay", "s.replay", "--seed", "3"}, "option '--seed' cannot be used with '--replay'"},
        {{"--autoplay", "--replay", "s.replay"}, "option '--autoplay' cannot be used with '--replay'"},
        {{"--record", "s.replay", "--render-level", "2", "--out", "l.png"},
         "options '--record' and '--render-level' cannot be used together"},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--record", "s.replay"},
         "options '--balance' and '--record' cannot be used together"},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--jobs", "4", "--perfect", "5"}, ""},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--perfect", "1"}, "from 2 to 64"},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--jobs", "0"}, "1 or more"},
        {{"--perfect", "5"}, "option '--perfect' needs '--balance DIR'"},
        {{"--jobs", "5"}, "option '--jobs' needs '--balance DIR'"},
        {{"--autoplay", "--aim-plan", "2/5"}, ""},
        {{"--aim-plan", "2/5"}, "option '--aim-plan' needs '--autoplay'"},
        {{"--autoplay", "--aim-plan", "5/5"}, "0 <= P < K <= 64"},
        {{"--autoplay", "--aim-plan", "2"}, "expects P/K"},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--aim-plan", "1/2"},
         "options '--balance' and '--aim-plan' cannot be used together"},
        {{"--autoplay", "--aim-error", "0.5"}, ""},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--perfect", "3", "--aim-error", "1"}, ""},
        {{"--aim-error", "0.5"}, "option '--aim-error' needs '--autoplay' or '--balance DIR'"},
        {{"--autoplay", "--aim-error", "16"}, "from 0 to 15, got '16'"},
        {{"--autoplay", "--aim-error", "-1"}, "from 0 to 15, got '-1'"},
        {{"--autoplay", "--aim-error", "1e1"}, "from 0 to 15, got '1e1'"},
        {{"--autoplay", "--aim-at", "0,0.5,-,1"}, ""},
        {{"--aim-at", "0.5"}, "option '--aim-at' needs '--autoplay'"},
        {{"--autoplay", "--aim-at", "0.5,,1"}, "from 0 to 1 or '-', separated by commas, got '0.5,,1'"},
        {{"--autoplay", "--aim-at", "1.5"}, "got '1.5'"},
        {{"--balance", "out", "--seeds", "2", "--levels", "3", "--aim-at", "1"},
         "options '--balance' and '--aim-at' cannot be used together"},
    };
    for (const Case& c : cases) {
        // Each row is parsed on its own, so an option given in one row cannot count as a repeat in
        // the next.
        const ParseResult r = ParseAppOptions(c.args);
        // A refusal is matched by fragment, so the wording around it may change. If a bad line
        // were accepted, its empty error would not contain the fragment and the row would fail.
        if (c.errorPart.empty())
            EXPECT_TRUE(r.error.empty()) << r.error;
        else
            EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << "got: " << r.error;
    }
    // Mixes both spellings of a value, "--frames 120" and "--seed=9", in a single call.
    const ParseResult ok =
        ParseAppOptions({"--headless", "--frames", "120", "--seed=9", "--sdk-init", "never"});
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(ok.options.frames, 120);
    EXPECT_EQ(ok.options.seed, 9u);
    // The word "never" is stored as a negative delay. It cannot be confused with a typed number,
    // because the table above has "-1" refused.
    EXPECT_LT(ok.options.sdkInitDelay, 0);
    EXPECT_DOUBLE_EQ(ParseAppOptions({"--sdk-init", "2.25"}).options.sdkInitDelay, 2.25);

    // With --balance a repeated --cohort adds to a list, whereas the table shows the same
    // repetition refused without it.
    const AppOptions balance = ParseAppOptions({"--balance", "out", "--seeds", "3", "--levels", "4",
                                                "--cohort", "A", "--cohort", "B"})
                                   .options;
    EXPECT_EQ(balance.levelsFrom, 1); // a count is the range from level 1
    EXPECT_EQ(balance.levelsTo, 4);
    EXPECT_EQ(balance.cohorts, (std::vector<std::string>{"A", "B"}));
    // P/K is split into two fields: 3/7 gives aimPlan 3 and aimPlans 7. P counts from 0 and stays
    // below K, which is why 5/5 is refused in the table.
    const AppOptions planned = ParseAppOptions({"--autoplay", "--aim-plan", "3/7"}).options;
    EXPECT_EQ(planned.aimPlan, 3);
    EXPECT_EQ(planned.aimPlans, 7);
    EXPECT_DOUBLE_EQ(ParseAppOptions({"--autoplay", "--aim-error", "1.25"}).options.aimError, 1.25);
    // A "-" keeps its place in the list as -1, a value outside the accepted 0 to 1, so later
    // entries do not shift: "0,0.25,-" becomes 0, 0.25, -1.
    EXPECT_EQ(ParseAppOptions({"--autoplay", "--aim-at", "0,0.25,-"}).options.aimAt,
              (std::vector<float>{0, 0.25f, -1}));

    // A cohort the game never switches on is played (the SDK may answer any name) but named.
    EXPECT_TRUE(ParseAppOptions({"--cohort", "AB_MultiplierFixed"}).warnings.empty());
    const ParseResult slip = ParseAppOptions({"--cohort", "AB_MultiplierFix"});
    EXPECT_TRUE(slip.error.empty());
    EXPECT_EQ(slip.options.cohort, "AB_MultiplierFix");
    // Must stop the test on failure, because the next check reads the first warning and would
    // index an empty list.
    ASSERT_EQ(slip.warnings.size(), 1u);
    EXPECT_NE(slip.warnings[0].find("'AB_MultiplierFix' is no cohort"), std::string::npos)
        << slip.warnings[0];
    // The name "default" is accepted for a balance run without the warning that an unknown cohort
    // gets.
    EXPECT_TRUE(ParseAppOptions({"--balance", "o", "--seeds", "1", "--levels", "1", "--cohort", "default"})
                    .warnings.empty());
}

// Pins the exit codes that scripts can rely on: 0 for help and version, 2 for a command line that
// is refused, 5 for a picture that cannot be written.
TEST(CommandLine, ExitCodesOfTheBinary)
{
    EXPECT_EQ(RunBinary("--help"), 0);
    EXPECT_EQ(RunBinary("--version"), 0);
    EXPECT_EQ(RunBinary("--no-such-flag"), 2);
    EXPECT_EQ(RunBinary("--frames abc"), 2);
    EXPECT_EQ(RunBinary("--headless --no-ads --ads grant"), 2);
    EXPECT_EQ(RunBinary("--headless --sdk-init 0x10"), 2);
    // A level picture that cannot be written is the picture error, not a general failure.
    const auto dir = std::filesystem::temp_directory_path() / ("bc-exit-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left after stopping halfway.
    std::filesystem::remove_all(dir);
    // The picture's parent folder does not exist, so the file cannot be created there, although
    // the command line itself is valid.
    EXPECT_EQ(RunBinary("--render-level 2 --out " + (dir / "no-such-folder" / "l.png").string() +
                        " --data-dir " + dir.string()),
              5);
    // Here the path exists but is a folder, a second way for the write to fail that a check for
    // the parent folder alone would miss.
    std::filesystem::create_directories(dir / "folder.png");
    EXPECT_EQ(
        RunBinary("--render-level 2 --out " + (dir / "folder.png").string() + " --data-dir " + dir.string()),
        5);
    std::filesystem::remove_all(dir);
}

// Starts from an empty data folder and then opens the settings file the game left, to see that the
// run really stored its progress on disk.
TEST(CommandLine, HeadlessRunKeepsItsSettings)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-cli-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The checks below read what this run wrote, so they mean nothing unless it ended with 0.
    ASSERT_EQ(RunBinary("--headless --frames 120 --seed 1 --data-dir " + dir.string()), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "settings.db"));
    {
        // The inner block closes the store before the folder around its file is deleted.
        SettingsStore store(dir / "settings.db");
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.HasKey("level")) << "entering the menu reads, and so stores, the level";
        // The fallback passed here is 0, so a result of 1 can only come from a stored value.
        EXPECT_EQ(store.GetInt("level", 0), 1);
    }
    std::filesystem::remove_all(dir);
}

// A data folder that cannot take a write at start (here a full disk, made with a file-size limit
// of 0 that binds root too) still plays on the saved progress, and leaves it as it was.
TEST(CommandLine, UnwritableDataFolderStillPlaysTheSavedLevel)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-full-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // Saves level 4 while writing still works. The block closes the store before the game
        // opens the same file.
        SettingsStore store(dir / "settings.db");
        store.SetInt("level", 4);
    }
    // Going over the file-size limit normally kills a process with SIGXFSZ. Ignoring that signal,
    // which carries over exec, turns it into a failed write the game can handle. The limit covers
    // regular files and not pipes, so the game's messages still reach the test through popen.
    const std::string cmd = "sh -c \"trap '' XFSZ; ulimit -f 0; exec " + std::string(BALLCASCADE_BINARY) +
                            " --headless --autoplay --levels 1 --seed 3 --data-dir " + dir.string() +
                            "\" 2>&1";
    std::string output;
    {
        // Closing the pipe waits for the game to end, so leaving this block guarantees that the
        // process is gone before its settings are opened again. The exit status is dropped; the
        // output is what gets judged.
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
        ASSERT_TRUE(pipe);
        char buffer[512];
        // One call reads at most 511 characters, so a longer line arrives in several pieces.
        // Appending them unchanged keeps the text whole for the searches below.
        while (std::fgets(buffer, sizeof buffer, pipe.get()))
            output += buffer;
    }
    EXPECT_NE(output.find("Cannot save settings to " + (dir / "settings.db").string()), std::string::npos)
        << output;
    // Seeing level 4 in the output proves that the saved value was read. A fresh start would have
    // played level 1.
    EXPECT_NE(output.find("level 4:"), std::string::npos) << output;
    {
        SettingsStore store(dir / "settings.db");
        // Back outside the limit, the file must still hold 4: neither the failed write nor the
        // level just played may have altered it.
        EXPECT_EQ(store.GetInt("level", 0), 4);
    }
    std::filesystem::remove_all(dir);
}

// --assets plays on other content without a rebuild: broken content there is refused naming the
// file and field, and a changed level shows in what the tools draw.
TEST(CommandLine, AssetsFolderIsTheContentPlayed)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The whole assets folder is copied, so the edits below never touch the content that other
    // tests read.
    std::filesystem::copy(BALLCASCADE_ASSETS_DIR, dir / "assets", std::filesystem::copy_options::recursive);
    const auto levels = dir / "assets" / "levels.json";
    auto json = nlohmann::json::parse(std::ifstream(levels));
    // Captures json by reference, so each call writes its state at that moment. The temporary
    // stream closes at the end of the statement, which puts the text on disk before the binary is
    // started.
    const auto write = [&] { std::ofstream(levels) << json.dump(2); };
    // Draws level 1 and returns the exit code with the picture's height. A PNG keeps its height in
    // bytes 20 to 23, highest byte first: 00 00 05 00 reads as 5 * 256 = 1280. The seed is fixed,
    // so a difference in height comes from the content. After a failed run only the code is
    // meaningful, since an older picture may still lie at that path.
    const auto renderHeight = [&] {
        const auto out = dir / "level1.png";
        const int code = RunBinary("--render-level 1 --seed 1 --out " + out.string() + " --assets " +
                                   (dir / "assets").string());
        std::ifstream in(out, std::ios::binary);
        unsigned char head[24] = {};
        in.read(reinterpret_cast<char*>(head), 24);
        return std::pair{code, uint32_t(head[20]) << 24 | uint32_t(head[21]) << 16 | uint32_t(head[22]) << 8 |
                                   head[23]};
    };

    const auto [shippedCode, shippedHeight] = renderHeight();
    ASSERT_EQ(shippedCode, 0);
    // One above the shipped maximum, used for both bounds, leaves no room for chance: a maximum of
    // 10 would give exactly 11 steps, more than the shipped range can produce.
    const int steps = json["regular"][0]["NbrStep"]["Max"].get<int>() + 1;
    json["regular"][0]["NbrStep"] = {{"Min", steps}, {"Max", steps}};
    write();
    const auto [changedCode, changedHeight] = renderHeight();
    ASSERT_EQ(changedCode, 0);
    EXPECT_GT(changedHeight, shippedHeight) << "level 1 now has one more step";

    // Breaks one field only, so the message can be checked for both the file and the field name.
    json["regular"][0]["Width"] = 0;
    write();
    const std::string errors = (dir / "errors.txt").string();
    // Reused by every case below. Standard error goes to a file instead of being thrown away as in
    // RunBinary, and the redirection empties that file each time, so the text read afterwards
    // belongs to the latest run.
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " --headless --frames 5 --data-dir " +
                            (dir / "data").string() + " --assets " + (dir / "assets").string() + " 2>" +
                            errors;
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    EXPECT_NE(text.str().find("levels.json"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Width"), std::string::npos) << text.str();
    EXPECT_EQ(renderHeight().first, 3) << "the render tool refuses broken content too";

    // Repairs the levels first; otherwise their zero width could be reported in place of the
    // quality tiers.
    std::filesystem::copy_file(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "levels.json", levels,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "assets" / "quality.json") << "{\"low\": {}}";
    const int qualityStatus = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(qualityStatus));
    EXPECT_EQ(WEXITSTATUS(qualityStatus), 3) << "broken quality tiers are refused as well";
    std::stringstream qualityText;
    qualityText << std::ifstream(errors).rdbuf();
    EXPECT_NE(qualityText.str().find("quality.json"), std::string::npos) << qualityText.str();

    // Content nested a million deep used to crash the loader; now it is refused like any fault.
    std::filesystem::copy_file(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "quality.json",
                               dir / "assets" / "quality.json",
                               std::filesystem::copy_options::overwrite_existing);
    // Written as raw text, because only the nesting matters: a million opening brackets followed
    // by as many closing ones form valid JSON that is refused for its depth alone.
    std::ofstream(levels) << "{\"regular\": " << std::string(1000000, '[') << std::string(1000000, ']')
                          << "}";
    const int deepStatus = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(deepStatus));
    EXPECT_EQ(WEXITSTATUS(deepStatus), 3) << "too deep content is refused";
    std::stringstream deepText;
    deepText << std::ifstream(errors).rdbuf();
    EXPECT_NE(deepText.str().find("levels.json: (file): nested deeper than 64 levels"), std::string::npos)
        << deepText.str();

    // Themes without a classic theme have nothing to draw the levels in.
    std::filesystem::copy_file(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "levels.json", levels,
                               std::filesystem::copy_options::overwrite_existing);
    const auto themes = dir / "assets" / "themes.json";
    auto themesJson = nlohmann::json::parse(std::ifstream(themes));
    // Keeps the rest of the file and empties only the list, so the refusal concerns the missing
    // theme and not a missing key.
    themesJson["m_ThemeList"] = nlohmann::json::array();
    std::ofstream(themes) << themesJson.dump(2);
    const int themesStatus = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(themesStatus));
    EXPECT_EQ(WEXITSTATUS(themesStatus), 3) << "themes without a classic theme are refused";
    std::stringstream themesText;
    themesText << std::ifstream(errors).rdbuf();
    EXPECT_NE(themesText.str().find("themes.json: m_ThemeList: must be a list of at least one theme"),
              std::string::npos)
        << themesText.str();
    EXPECT_EQ(renderHeight().first, 3) << "and by the render tool";

    // Put the themes back for the next case.
    std::filesystem::copy_file(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "themes.json", themes,
                               std::filesystem::copy_options::overwrite_existing);

    // A gauge full at a best score of 0 would divide by it: the leaderboard content is refused.
    std::filesystem::copy_file(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "levels.json", levels,
                               std::filesystem::copy_options::overwrite_existing);
    std::stringstream board;
    board << std::ifstream(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "leaderboard.json").rdbuf();
    std::string boardText = board.str();
    const size_t best = boardText.find("\"bestScore\": ");
    // Without a match the replacement below would start past the end of the text and throw.
    ASSERT_NE(best, std::string::npos);
    // Replaces from the key up to, but not including, the next comma, so "bestScore": 500, becomes
    // "bestScore": 0, and the text stays valid JSON. Only the first occurrence changes, and the
    // message expected below places it in inTheTop.
    boardText.replace(best, boardText.find(',', best) - best, "\"bestScore\": 0");
    std::ofstream(dir / "assets" / "leaderboard.json") << boardText;
    const int boardStatus = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(boardStatus));
    EXPECT_EQ(WEXITSTATUS(boardStatus), 3);
    std::stringstream boardErrors;
    boardErrors << std::ifstream(errors).rdbuf();
    EXPECT_NE(boardErrors.str().find("leaderboard.json: inTheTop.bestScore: must be above 0"),
              std::string::npos)
        << boardErrors.str();
    std::filesystem::remove_all(dir);
}
