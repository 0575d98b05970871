#include "core/RemoteConfigRecords.h"
#include "platform/store/SettingsStore.h"
#include "support/SkinFixture.h"
#include "tools/BalanceStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace bc;

// The real binary plays levels with the autoplayer; what it stores must follow what it reports. On
// the code defaults: no pit stop or prize wall adds stars that the report does not list.
TEST(AutoplayRun, StoredProgressFollowsTheReportedResults)
{
    const auto dir = std::filesystem::temp_directory_path() / ("bc-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto report = dir / "r.jsonl";
    const std::string cmd = std::string(BALLCASCADE_BINARY) +
                            " --headless --autoplay --levels 2 --seed 1 --remote-config none --data-dir " +
                            dir.string() + " --report " + report.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(report);
    std::string line;
    int lines = 0, wins = 0, stars = 0, cumulated = 0, best = 0;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        ++lines;
        EXPECT_EQ(j.at("level").get<int>(), 1 + wins) << "a win moves to the next level, a loss replays it";
        EXPECT_GT(j.at("score").get<int>(), 0);
        EXPECT_GT(j.at("max_balls").get<int>(), 0);
        EXPECT_GT(j.at("seconds").get<double>(), 0.0);
        if (j.at("result") == "win") {
            ++wins;
            stars += j.at("stars").get<int>();
            cumulated += j.at("score").get<int>();
            best = std::max(best, j.at("score").get<int>());
        } else {
            EXPECT_EQ(j.at("stars").get<int>(), 0);
        }
    }
    EXPECT_EQ(lines, 2);
    SettingsStore store(dir / "settings.db");
    EXPECT_EQ(store.GetInt("level", 0), 1 + wins);
    EXPECT_EQ(store.GetInt("ScoreCumulated", -1), cumulated);
    EXPECT_EQ(store.GetInt("BestScore", -1), best);
    EXPECT_EQ(store.GetInt("cumulatedstars", -1), stars);
    EXPECT_EQ(store.GetInt("nbrPartie", -1), 2);
    std::filesystem::remove_all(dir);
}

// With the interactive obstacles on (from the sixth game) the autoplayer presses beside the gates
// and buttons that take touches, so every level it plays ends; a press on one of them would never
// start the release.
TEST(AutoplayRun, PlaysPastTheObstaclesThatTakeTouches)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-autoplay-io-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        SettingsStore store(dir / "settings.db");
        store.SetInt("nbrPartie", 5);
    }
    const auto config = dir / "remote.json";
    std::ofstream(config) << R"({"InteractiveObstacleConfig": {"IsEnabled": true, "MovableRatio": 1,
                                 "MaxNumberDeletable": 10}})";
    const auto report = dir / "r.jsonl";
    const std::string cmd =
        std::string(BALLCASCADE_BINARY) + " --headless --autoplay --levels 2 --seed 1 --remote-config " +
        config.string() + " --data-dir " + dir.string() + " --report " + report.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: a level never ended";
    std::ifstream in(report);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, 2);
    std::filesystem::remove_all(dir);
}

// Offline with the gate on (it reads its record after the first start, so level 1 is played), the
// autoplayer presses play like a person: a pop-up per press, a pause to read it, a press on it to
// dismiss it, a pause before play again. Never a press every frame.
TEST(AutoplayRun, OfflineEachPressOfPlayBringsOnePopUpWithPausesBetween)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-autoplay-offline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto config = dir / "remote.json";
    std::ofstream(config) << R"({"FlightModeConfig": {"FlightModeEnabled": true, "AllowedGames": 0}})";
    const int frames = 2400; // 40 s: level 1, its win screen, then the menu offline
    const std::string cmd = std::string(BALLCASCADE_BINARY) +
                            " --headless --autoplay --offline --seed 1 --frames " + std::to_string(frames) +
                            " --remote-config " + config.string() + " --data-dir " + dir.string() +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(dir / "analytics.jsonl");
    int popUps = 0, started = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        popUps += j.at("name") == "offline_mode_popup";
        started += j.at("name") == "game_started";
    }
    EXPECT_EQ(started, 1);
    // At least the menu's last 10 s are offline; a press, a read, a dismissal and a read take over 1 s.
    EXPECT_GE(popUps, 3);
    EXPECT_LE(popUps, frames / 60 - 19);
    std::filesystem::remove_all(dir);
}

// The autoplayer watches the start-of-level offer on some levels and not on others. Each level is
// played twice from the same seed and stored level, adverts granted and then declined, so both
// plays lay out the same level: balls are added exactly where it watched and the advert paid, and
// those balls raise the score over the same level without them. (Scores differ by orders of
// magnitude from one layout to the next, far more than a few balls change them.)
TEST(AutoplayRun, WatchedStartOffersAddBallsAndRaiseTheScore)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-autoplay-offers-" + std::to_string(::getpid()));
    auto play = [&](int level, const char* ads) {
        const auto folder = dir / (std::to_string(level) + ads);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            SettingsStore store(folder / "settings.db");
            store.SetInt("level", level);
            store.SetInt("nbrPartie", level - 1);
            store.Commit();
        }
        const auto report = folder / "r.jsonl";
        const std::string cmd = std::string(BALLCASCADE_BINARY) + " --headless --autoplay --ads " + ads +
                                " --levels 1 --seed 1 --data-dir " + folder.string() + " --report " +
                                report.string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(report);
        std::string line;
        std::getline(in, line);
        return nlohmann::json::parse(line.empty() ? "{}" : line);
    };
    int watched = 0, raised = 0;
    double withBalls = 0, without = 0;
    for (int level = 2; level <= 9; ++level) {
        const auto granted = play(level, "grant");
        const auto declined = play(level, "decline");
        ASSERT_TRUE(granted.contains("offer") && declined.contains("offer")) << "level " << level;
        const std::string offer = granted.at("offer");
        const int extra = granted.at("extra_balls");
        EXPECT_EQ(offer == "none", level < 3) << "level " << level;
        EXPECT_EQ(extra > 0, offer == "taken") << "level " << level << ": " << offer << ", " << extra;
        EXPECT_EQ(declined.at("extra_balls").get<int>(), 0) << "level " << level;
        if (offer != "taken") continue;
        ++watched;
        const int more = granted.at("score"), fewer = declined.at("score");
        raised += more > fewer;
        withBalls += more;
        without += fewer;
    }
    ASSERT_GT(watched, 1);
    EXPECT_LT(watched, 7) << "not every level";
    EXPECT_GT(withBalls, without);
    EXPECT_GE(2 * raised, watched) << raised << " of " << watched << " watched levels scored more";
    std::filesystem::remove_all(dir);
}

// With the drawer shop on, the stars a run collects unlock exactly the skins whose price they
// reach, and the run says which ones as they unlock.
TEST(AutoplayRun, WithTheShopOnTheCollectedStarsUnlockTheSkinsTheyReach)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-autoplay-shop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto config = dir / "remote.json";
    std::ofstream(config) << R"({"DrawerShopConfig": {"Enabled": true}})";
    const auto out = dir / "out.txt";
    const std::string cmd = std::string(BALLCASCADE_BINARY) +
                            " --headless --autoplay --levels 5 --seed 3 --remote-config " + config.string() +
                            " --data-dir " + dir.string() + " >" + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::set<std::string> announced;
    std::ifstream log(out);
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Skin unlocked: ", 0) == 0) announced.insert(line.substr(15));

    const SkinCatalogueResult catalogue = bc::test::ShippedCatalogue();
    ASSERT_TRUE(catalogue.error.empty());
    const DrawerShopConfig prices;
    SettingsStore store(dir / "settings.db");
    const int stars = store.GetInt("cumulatedstars", -1);
    ASSERT_GE(stars, prices.GetBallPrice(0)) << "the run crosses the first price";
    int unlocked = 0;
    for (const ItemPtr& item : catalogue.items) {
        if (item->UnlockedByDefault) continue;
        const int price = item->ItemType == ItemType::Ball ? prices.GetBallPrice(item->Order)
                                                           : prices.GetCupPrice(item->Order);
        const bool reached = price <= stars;
        EXPECT_EQ(store.GetInt("Unlocked_" + item->ID, 0), reached ? 1 : 0) << item->ID << " at " << price;
        EXPECT_EQ(announced.count(item->ID), reached ? 1u : 0u) << item->ID;
        unlocked += reached;
    }
    EXPECT_GT(unlocked, 0);
    EXPECT_EQ(store.GetString("Equiped_Ball", ""), "Ball_Classic")
        << "the default, stored at the first start";
    EXPECT_EQ(store.GetString("Equiped_Cup", ""), "Cup_Classic");
    std::filesystem::remove_all(dir);
}

// The game as shipped, with no flag: within its first levels a skin unlocks by stars and balls go
// through the pit stop, whose star pickup adds to the stars the levels gave.
TEST(AutoplayRun, TheShippedAnswerShowsItsFeaturesInTheFirstLevels)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-autoplay-live-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto report = dir / "r.jsonl";
    const auto out = dir / "out.txt";
    const std::string cmd = std::string(BALLCASCADE_BINARY) + " --headless --autoplay --levels 7 --seed 1" +
                            " --data-dir " + dir.string() + " --report " + report.string() + " >" +
                            out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    int levels = 0, pitStopBalls = 0, levelStars = 0, wallsBurst = 0;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        ++levels;
        pitStopBalls += j.at("pit_stop_balls").get<int>();
        levelStars += j.at("stars").get<int>();
        wallsBurst += j.at("walls_burst").get<int>();
    }
    EXPECT_EQ(levels, 7);
    EXPECT_GT(pitStopBalls, 0);
    EXPECT_GT(wallsBurst, 0) << "the fifth level teaches the walls that break";

    SettingsStore store(dir / "settings.db");
    EXPECT_GT(store.GetInt("cumulatedstars", 0), levelStars) << "the pit stop's pickup gives stars too";
    EXPECT_EQ(store.GetString("Used_PitStop", ""), "true");
    std::vector<std::string> announced;
    std::ifstream log(out);
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Skin unlocked: ", 0) == 0) announced.push_back(line.substr(15));
    ASSERT_FALSE(announced.empty());
    for (const std::string& id : announced)
        EXPECT_EQ(store.GetInt("Unlocked_" + id, 0), 1) << id;
    std::filesystem::remove_all(dir);
}

// A player with an aim error pours elsewhere than the exact one, and the same way on every run of
// the same seed: the error is the player's own draw, not the game's generator. A held aim moves the
// pour as well.
TEST(AutoplayRun, AnAimErrorOrAHeldAimMovesThePourTheSameWayEachTime)
{
    const auto base = std::filesystem::temp_directory_path() / ("bc-aim-error-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    auto play = [&](const std::string& name, const std::string& flags) {
        const auto dir = base / name;
        std::filesystem::create_directories(dir);
        {
            SettingsStore store(dir / "settings.db"); // a player at level 3: three gates a row
            store.SetInt("level", 3);
            store.SetInt("nbrPartie", 2);
            store.Commit();
        }
        const std::string cmd = std::string(BALLCASCADE_BINARY) +
                                " --headless --autoplay --levels 1 --seed 4" + flags + " --data-dir " +
                                dir.string() + " --report " + (dir / "r.jsonl").string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir / "r.jsonl");
        std::string line;
        std::getline(in, line);
        return nlohmann::json::parse(line, nullptr, false);
    };
    const auto exact = play("exact", "");
    const auto erring = play("erring", " --aim-error 3");
    const auto again = play("again", " --aim-error 3");
    ASSERT_TRUE(exact.is_object() && erring.is_object() && again.is_object());
    EXPECT_EQ(erring, again);
    EXPECT_EQ(erring.at("layout"), exact.at("layout")) << "the same level, poured elsewhere";
    EXPECT_NE(erring.at("seconds"), exact.at("seconds"));

    // A held aim pours where it says, and '-' leaves the step to the player.
    const auto own = play("own", " --aim-at -,-,-");
    const auto left = play("left", " --aim-at 0");
    const auto right = play("right", " --aim-at 1");
    ASSERT_TRUE(own.is_object() && left.is_object() && right.is_object());
    EXPECT_EQ(own, exact);
    EXPECT_EQ(left.at("layout"), exact.at("layout"));
    EXPECT_NE(left, right);
    EXPECT_NE(left, exact);
    std::filesystem::remove_all(base);
}

// A tall phone (20:9) sees the whole width of the level, so it plays the same game as the 9:16
// picture: balls by the walls stay in play, the pit stop by the right wall takes them.
TEST(AutoplayRun, ATallScreenPlaysTheSameLevelsAsTheReferenceOne)
{
    const auto base = std::filesystem::temp_directory_path() / ("bc-tall-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    auto play = [&](const char* window) {
        const auto dir = base / window;
        std::filesystem::create_directories(dir);
        const std::string cmd = std::string(BALLCASCADE_BINARY) +
                                " --headless --autoplay --levels 2 --seed 5 --window " + window +
                                " --data-dir " + dir.string() + " --report " + (dir / "r.jsonl").string() +
                                " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir / "r.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string reference = play("540x960");
    EXPECT_EQ(std::count(reference.begin(), reference.end(), '\n'), 2) << reference;
    EXPECT_EQ(play("540x1200"), reference);
    std::filesystem::remove_all(base);
}
