#include "core/LevelContent.h"
#include "content/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace bc;
using json = nlohmann::json;

namespace {

json ReadAsset(const char* name)
{
    std::ifstream in(std::string(BALLCASCADE_ASSETS_DIR) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

LevelContentResult Parse(const json& levels, const json& config)
{
    return ParseLevelContent(levels.dump(), "assets/levels.json", config.dump(), "assets/level_config.json",
                             LevelTemplates());
}

} // namespace

TEST(LevelContent, GameContentLoadsWithEveryTemplate)
{
    const LevelContentResult r = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates());
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.content);
    const LevelContent& c = *r.content;
    ASSERT_FALSE(c.regular.empty());
    EXPECT_EQ(c.regular.front()->LevelIndex, 1);
    std::vector<int> periods;
    for (const auto& s : c.special)
        periods.push_back(s->LevelIndex);
    EXPECT_EQ(periods, (std::vector<int>{5, 10}));
    for (const auto& d : {c.single, c.bonus, c.wide, c.alternate})
        ASSERT_TRUE(d);
    EXPECT_GT(c.wide->Width, c.regular.front()->Width);
    auto prefabs = std::const_pointer_cast<LevelPrefabConfig>(c.prefabs);
    for (const auto& [name, slot] : prefabs->Fields())
        EXPECT_TRUE(bool(*slot)) << name;
}

TEST(LevelContent, RegularDataRampsOverTheFirstThirtyLevels)
{
    const auto c = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates()).content;
    ASSERT_TRUE(c);
    const LevelData& first = *c->regular.front();
    const LevelData& last = *c->regular.back();
    EXPECT_LE(last.LevelIndex, 30);
    EXPECT_EQ(first.RatioSubstractor, 0.0f) << "level 1 has no subtracting gate";
    EXPECT_LT(first.NbrStep.Max, last.NbrStep.Min);
    EXPECT_LT(first.NbrColumn.Max, last.NbrColumn.Max);
    EXPECT_LE(first.NbrLine.Max, last.NbrLine.Max) << "more rows per step would multiply balls past any goal";
    EXPECT_LT(first.RatioVerticalWall, 1.0f);
    for (size_t i = 1; i < c->regular.size(); ++i) {
        const LevelData& a = *c->regular[i - 1];
        const LevelData& b = *c->regular[i];
        EXPECT_LT(a.LevelIndex, b.LevelIndex);
        EXPECT_LE(a.NbrStep.Min, b.NbrStep.Min) << b.Name;
        EXPECT_LE(a.RatioSubstractor, b.RatioSubstractor) << b.Name;
        EXPECT_LE(a.SubstractorList.back(), b.SubstractorList.back()) << b.Name;
    }
}

TEST(LevelContent, BrokenContentNamesTheFileAndTheField)
{
    const json levels = ReadAsset("levels.json");
    const json config = ReadAsset("level_config.json");
    struct Case {
        const char* what;
        std::function<void(json& levels, json& config)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"no steps",
         [](json& l, json&) {
             l["regular"][3]["NbrStep"] = {{"Min", 0}, {"Max", 2}};
         },
         "assets/levels.json: regular[3].NbrStep.Min: must be at least 1"},
        {"empty number list", [](json& l, json&) { l["special"][1]["SubstractorList"] = json::array(); },
         "assets/levels.json: special[1].SubstractorList: must hold at least one number"},
        {"empty list through the defaults",
         [](json& l, json&) { l["defaults"]["BreakableWallList"] = json::array(); },
         "assets/levels.json: defaults.BreakableWallList (in regular[0]): must hold at least one number"},
        {"zero width", [](json& l, json&) { l["wide"]["Width"] = 0; },
         "assets/levels.json: wide.Width: must be greater than 0"},
        {"negative width", [](json& l, json&) { l["regular"][0]["Width"] = -3; },
         "assets/levels.json: regular[0].Width: must be greater than 0"},
        {"missing template", [](json&, json& c) { c["prefabs"].erase("m_bumperPrefab"); },
         "assets/level_config.json: prefabs.m_bumperPrefab: missing template"},
        {"unknown template", [](json&, json& c) { c["prefabs"]["m_Wall"] = "Wal"; },
         "assets/level_config.json: prefabs.m_Wall: no template named \"Wal\""},
        {"misspelt field", [](json& l, json&) { l["regular"][2]["RatioBumpers"] = 0.2; },
         "assets/levels.json: regular[2].RatioBumpers: unknown field"},
        {"ratio above 1", [](json& l, json&) { l["bonus"]["RatioObstacle"] = 1.5; },
         "assets/levels.json: bonus.RatioObstacle: must be between 0 and 1"},
        {"mistyped count", [](json& l, json&) { l["alternate"]["NbrMaxSubByStep"] = "two"; },
         "assets/levels.json: alternate.NbrMaxSubByStep: must be a whole number"},
        {"missing single data", [](json& l, json&) { l.erase("single"); },
         "assets/levels.json: single: missing"},
        {"nothing for level 1", [](json& l, json&) { l["regular"] = json::array({l["regular"][4]}); },
         "assets/levels.json: regular: needs an entry with LevelIndex 1 or below"},
        {"no columns", [](json& l, json&) { l["regular"][1]["NbrColumn"]["Min"] = 0; },
         "assets/levels.json: regular[1].NbrColumn.Min: must be at least 1"},
        {"a ratio too big for a float", [](json& l, json&) { l["bonus"]["RatioObstacle"] = 1e300; },
         "assets/levels.json: bonus.RatioObstacle: is out of range"},
        {"a count past the signed range", [](json& l, json&) { l["bonus"]["NbrMaxSubByStep"] = ~0ULL; },
         "assets/levels.json: bonus.NbrMaxSubByStep: is out of range"},
        {"zero first balls", [](json&, json& c) { c["global"]["m_NbrFirstBalls"] = 0; },
         "assets/level_config.json: global.m_NbrFirstBalls: must be at least 1"},
    };
    for (const Case& c : cases) {
        json l = levels, cfg = config;
        c.breakIt(l, cfg);
        const LevelContentResult r = Parse(l, cfg);
        EXPECT_FALSE(r.content) << c.what;
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << c.what << ": got \"" << r.error << "\"";
    }
}

TEST(LevelContent, UnreadableOrInvalidFilesAreReported)
{
    const LevelContentResult missing = LoadLevelContent("/nonexistent/assets", LevelTemplates());
    EXPECT_FALSE(missing.content);
    EXPECT_NE(missing.error.find("assets/levels.json: cannot be read"), std::string::npos) << missing.error;

    const LevelContentResult invalid = ParseLevelContent("{ \"regular\": [", "assets/levels.json", "{}",
                                                         "assets/level_config.json", LevelTemplates());
    EXPECT_FALSE(invalid.content);
    EXPECT_EQ(invalid.error.rfind("assets/levels.json: (file): not valid JSON", 0), 0u) << invalid.error;
}

TEST(LevelContent, TooDeepFilesAndFoldersAreRefusedNamingTheFile)
{
    const std::string levels = ReadAsset("levels.json").dump();
    const std::string config = ReadAsset("level_config.json").dump();
    const auto deep = [](size_t depth) {
        return "{\"regular\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    struct Case {
        const char* what;
        std::string levels;
        std::string config;
        const char* error;
    };
    const Case cases[] = {
        {"levels a million deep", deep(1000000), config,
         "assets/levels.json: (file): nested deeper than 64 levels (at byte 75)"},
        {"levels just past the limit", deep(64), config, "assets/levels.json: (file): nested deeper than 64"},
        {"config a million deep", levels, deep(1000000),
         "assets/level_config.json: (file): nested deeper than 64"},
        {"within the limit it is only a wrong shape", deep(63), config, "assets/levels.json: regular"},
    };
    for (const Case& c : cases) {
        const LevelContentResult r = ParseLevelContent(c.levels, "assets/levels.json", c.config,
                                                       "assets/level_config.json", LevelTemplates());
        EXPECT_FALSE(r.content) << c.what;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << ": got \"" << r.error.substr(0, 200) << "\"";
    }

    // A folder where a file should be is called a folder, not invalid JSON.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-content-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "levels.json");
    const LevelContentResult folder = LoadLevelContent(dir / "assets", LevelTemplates());
    EXPECT_FALSE(folder.content);
    EXPECT_EQ(folder.error.rfind("assets/levels.json: is a folder, not a JSON file", 0), 0u) << folder.error;
    std::filesystem::remove_all(dir);
}
