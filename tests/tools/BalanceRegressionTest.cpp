#include "core/CohortNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace bc {
namespace {

namespace fs = std::filesystem;

/// The optimised game when it is built from this tree and newer than every source and content file
/// (so it plays the code and data under test), else the sanitized one, which is many times slower.
fs::path GameForBalancing(bool& optimised)
{
    const fs::path release = BALLCASCADE_RELEASE_BINARY;
    std::error_code ec;
    optimised = false;
    if (!fs::exists(release, ec)) return BALLCASCADE_BINARY;
    const auto built = fs::last_write_time(release, ec);
    const fs::path root = fs::path(BALLCASCADE_ASSETS_DIR).parent_path();
    for (const char* folder : {"src", "assets"})
        for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file(ec) && it->last_write_time(ec) > built) return BALLCASCADE_BINARY;
    optimised = !ec;
    return optimised ? release : fs::path(BALLCASCADE_BINARY);
}

std::vector<std::map<std::string, std::string>> ReadCsv(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    auto split = [](const std::string& s) {
        std::vector<std::string> out;
        std::stringstream ss(s);
        std::string cell;
        while (std::getline(ss, cell, ','))
            out.push_back(cell);
        return out;
    };
    if (std::getline(in, line)) header = split(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> cells = split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

// The bar every level change must clear: a small balancing run over the first levels, for the
// player in no cohort and in every cohort the game knows. Each play must end by itself (none stopped
// at the fault stop), and level 1 must be won on every seed in every cohort.
TEST(BalanceRegression, EveryLevelEndsAndEveryCohortWinsLevelOne)
{
    bool optimised = false;
    const fs::path game = GameForBalancing(optimised);
    std::printf("balancing with %s\n", game.c_str());
    // The sanitized game is slow: then only level 1 on two seeds.
    const int seeds = optimised ? 3 : 2;
    const int lastLevel = optimised ? 3 : 1;
    const fs::path dir = fs::temp_directory_path() / ("bc-balance-bar-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::vector<std::string> cohorts = {"default"};
    for (const char* c : CohortNames::All)
        cohorts.emplace_back(c);
    std::string cmd = game.string() + " --balance " + dir.string() + " --seeds " + std::to_string(seeds) +
                      " --levels 1-" + std::to_string(lastLevel) + " --jobs 6";
    for (const std::string& c : cohorts)
        cmd += " --cohort " + c;
    cmd += " >" + (dir.string() + ".out") + " 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << cmd;
    const int code = WEXITSTATUS(status);
    EXPECT_NE(code, 4) << "some level never ended; see " << dir.string() << ".out";
    ASSERT_EQ(code == 4 ? 0 : code, 0) << cmd;

    const auto rows = ReadCsv(dir / "levels.csv");
    ASSERT_EQ(rows.size(), cohorts.size() * size_t(seeds) * size_t(lastLevel)) << "one line per play";
    std::map<std::string, int> levelOneWins;
    for (const auto& r : rows) {
        const std::string where = r.at("cohort") + " level " + r.at("level") + " seed " + r.at("seed");
        EXPECT_EQ(r.at("ended"), "yes") << where << " never ended";
        EXPECT_LT(std::stod(r.at("seconds").empty() ? "0" : r.at("seconds")), 600) << where;
        if (r.at("level") == "1") {
            EXPECT_EQ(r.at("result"), "win") << where << " lost level 1 with " << r.at("score");
            levelOneWins[r.at("cohort")] += r.at("result") == "win" ? 1 : 0;
        }
    }
    for (const std::string& c : cohorts)
        EXPECT_EQ(levelOneWins[c], seeds) << c << " does not win level 1 on every seed";
    if (!::testing::Test::HasFailure()) {
        fs::remove_all(dir);
        fs::remove(dir.string() + ".out");
    }
}

// A layout no pour can win (one first ball, gates that only double) is played with every aim plan,
// then searched step by step, K positions a step, and still counts as unwinnable; the same run twice
// gives the same files.
TEST(BalanceRegression, ALayoutNoPlanWinsIsSearchedStepByStep)
{
    bool optimised = false;
    const fs::path game = GameForBalancing(optimised);
    const fs::path base = fs::temp_directory_path() / ("bc-balance-search-" + std::to_string(::getpid()));
    fs::remove_all(base);
    const fs::path assets = base / "assets";
    fs::create_directories(base);
    fs::copy(BALLCASCADE_ASSETS_DIR, assets, fs::copy_options::recursive);
    {
        auto edit = [&](const char* file, auto change) {
            std::ifstream in(assets / file);
            nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
            change(j);
            std::ofstream(assets / file) << j.dump(1);
        };
        edit("level_config.json", [](auto& j) { j["global"]["m_NbrFirstBalls"] = 1; });
        edit("levels.json", [](auto& j) {
            for (const char* list : {"regular", "special"})
                for (auto& entry : j[list])
                    entry["MultiplicatorList"] = entry["MysteryMultiplicatorList"] = {1};
        });
    }
    const int plans = 3;
    auto run = [&](const std::string& name) {
        const fs::path dir = base / name;
        const std::string cmd = game.string() + " --balance " + dir.string() +
                                " --seeds 1 --levels 1-1 --jobs 3 --perfect " + std::to_string(plans) +
                                " --assets " + assets.string() + " >" + (dir.string() + ".out") + " 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        return dir;
    };
    const fs::path first = run("first");
    const auto rows = ReadCsv(first / "levels.csv");
    ASSERT_EQ(rows.size(), 1u);
    const auto& r = rows[0];
    EXPECT_EQ(r.at("result"), "lose");
    const int steps = std::stoi(r.at("steps"));
    ASSERT_GT(steps, 0);
    EXPECT_EQ(r.at("won_by_plan"), "-1");
    EXPECT_EQ(r.at("won_by_search"), "");
    EXPECT_EQ(std::stoi(r.at("plans_tried")), plans + steps * plans) << "the plans, then K a step";
    for (int s = 0; s < steps; ++s)
        for (int c = 0; c < plans; ++c)
            EXPECT_TRUE(fs::exists(first / "runs" / "default" /
                                   ("level1-seed1-search" + std::to_string(s) + "-" + std::to_string(c)) /
                                   "report.jsonl"))
                << "step " << s << " candidate " << c;
    const auto bands = ReadCsv(first / "bands.csv");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(std::stod(bands[0].at("unwinnable")), 1.0);

    const fs::path second = run("second");
    for (const char* file : {"levels.csv", "bands.csv"}) {
        std::ifstream a(first / file), b(second / file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
                  std::string(std::istreambuf_iterator<char>(b), {}))
            << file;
    }
    if (!::testing::Test::HasFailure()) fs::remove_all(base);
}

} // namespace
} // namespace bc
