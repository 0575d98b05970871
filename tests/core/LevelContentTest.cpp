/*
 * Checks the loading of level data and prefab configuration, both for the content the game ships
 * and for broken variants of it. The shipped files are judged as design: which ideas each early
 * level introduces, and how the difficulty grows over sixty levels. For the broken variants, a
 * test reads the shipped JSON, changes a copy, turns it back into text and parses that, so a
 * refusal can be traced to the one change. A result carries either content or an error text, and
 * the tests match the start of that text because it has to name the file and the field.
 */
#include "core/LevelContent.h"
#include "content/Templates.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace bc;
using json = nlohmann::json;

namespace {

// Reads the whole file into a string first. A file that cannot be opened leaves the string empty,
// and parsing that throws, which fails the calling test.
json ReadAsset(const char* name)
{
    std::ifstream in(std::string(BALLCASCADE_ASSETS_DIR) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
}

// Goes through dump() so that the edited JSON passes through the same text parser as a real file.
// The two paths are only labels for error messages; nothing is read from disk here.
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
    // Stops the test here if the list is empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(c.regular.empty());
    EXPECT_EQ(c.regular.front()->LevelIndex, 1);
    std::vector<int> periods;
    for (const auto& s : c.special)
        periods.push_back(s->LevelIndex);
    EXPECT_EQ(periods, (std::vector<int>{5, 10}));
    for (const auto& d : {c.single, c.bonus, c.wide, c.alternate})
        ASSERT_TRUE(d);
    EXPECT_GT(c.wide->Width, c.regular.front()->Width);
    // The cast is there only to call Fields(), which hands out pointers to the slots; the loop
    // reads them and writes nothing, so the shared configuration stays as loaded.
    auto prefabs = std::const_pointer_cast<LevelPrefabConfig>(c.prefabs);
    for (const auto& slot : prefabs->Fields())
        EXPECT_TRUE(bool(*slot.value)) << slot.name;
}

/// The ideas a level data can put in front of the player, each only when the layout can
/// actually build it (slanted walls, oscillating rows and the gap fillers need two rows; the
/// obstacles that need a narrow cell need walls).
std::set<std::string> Ideas(const LevelData& d)
{
    std::set<std::string> ideas = {"multiplying"};
    // Max decides, since the column count is drawn from a range: a range of 1 to 2 can give two
    // columns and so a wall between them, a range of 1 to 1 cannot.
    const bool walls = d.RatioVerticalWall > 0 && d.NbrColumn.Max >= 2;
    const bool twoRows = d.NbrLine.Max >= 2;
    // Together with twoRows, Min <= 2 means that exactly two rows is one of the counts the range
    // can give; 3 to 4 rows would not qualify.
    const bool gapFillers = twoRows && d.NbrLine.Min <= 2 && d.RatioVariousBifurcation > 0;
    if (walls) ideas.insert("aiming");
    if (walls && d.RatioSubstractor > 0) ideas.insert("subtracting");
    if (walls && d.RatioMystery > 0) ideas.insert("mystery");
    // This asks for everything "subtracting" asks for and more, so data with breakable walls also
    // reports subtracting. A level that introduces them as its one new idea must therefore come
    // after subtracting is known.
    if (walls && d.RatioSubstractor > 0 && d.RatioBreakableWall > 0) ideas.insert("breakable walls");
    if (walls && d.RatioBumper > 0) ideas.insert("bumpers");
    if (walls && twoRows && d.RatioBifurcation > 0) ideas.insert("slanted walls");
    if (twoRows && d.RatioOscillate > 0) ideas.insert("oscillating rows");
    if (d.RatioTeleporter > 0) ideas.insert("teleporters");
    // The same ratio splits the gap fillers in two: at 0 there are only blades, at 1 only
    // pachinko, and anything between, such as 0.5, counts as both ideas.
    if (gapFillers && d.RatioPatchinko > 0) ideas.insert("pachinko");
    if (gapFillers && d.RatioPatchinko < 1) ideas.insert("blades");
    return ideas;
}

/// The data a level number plays in the default cohort: the largest special period dividing it,
/// else the last regular entry started by it.
const LevelData& Played(const LevelContent& c, int level)
{
    // Special entries win over regular ones. With periods 5 and 10, level 10 is divisible by both
    // and takes the 10, while level 15 takes the 5. The check for LevelIndex > 0 comes before the
    // remainder, which would otherwise divide by zero.
    const LevelData* chosen = nullptr;
    for (const auto& s : c.special)
        if (s->LevelIndex > 0 && level % s->LevelIndex == 0 &&
            (!chosen || s->LevelIndex > chosen->LevelIndex))
            chosen = s.get();
    if (chosen) return *chosen;
    // There is no early exit, so the last match wins, which is the nearest entry only while the
    // list is in ascending order. Content without an entry at index 1 or below is refused on
    // loading, so any level from 1 up finds one. The returned reference points into `c`, which the
    // caller must keep alive.
    for (const auto& r : c.regular)
        if (r->LevelIndex <= level) chosen = r.get();
    return *chosen;
}

TEST(LevelContent, TheFirstLevelsTeachOneIdeaEachAndAllByLevelFifteen)
{
    const auto c = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates()).content;
    ASSERT_TRUE(c);
    // Position in the list is the level, counted from 1. Level 5 is played from the special entry
    // of period 5, so "breakable walls" has to be introduced by that entry and not by a regular
    // one.
    const char* taught[] = {"multiplying", "aiming", "subtracting", "mystery", "breakable walls", "bumpers"};
    std::set<std::string> known;
    for (int level = 1; level <= 6; ++level) {
        // Ideas met earlier may come back freely; only those not yet known are collected, and
        // there must be exactly one. An empty set fails as well, so no early level may pass
        // without something new.
        std::set<std::string> fresh;
        for (const std::string& idea : Ideas(Played(*c, level)))
            if (!known.count(idea)) fresh.insert(idea);
        EXPECT_EQ(fresh, std::set<std::string>{taught[level - 1]}) << "level " << level;
        known.insert(fresh.begin(), fresh.end());
    }
    // From here on a level may bring several new ideas or none. Six are known by now, which leaves
    // five for levels 7 to 15: slanted walls, oscillating rows, teleporters, pachinko and blades.
    for (int level = 7; level <= 15; ++level)
        for (const std::string& idea : Ideas(Played(*c, level)))
            known.insert(idea);
    EXPECT_EQ(known.size(), 11u) << "every idea the layout knows is met by level 15";
}

TEST(LevelContent, RegularDataRampsOverSixtyLevels)
{
    const auto c = LoadLevelContent(BALLCASCADE_ASSETS_DIR, LevelTemplates()).content;
    ASSERT_TRUE(c);
    const LevelData& first = *c->regular.front();
    EXPECT_EQ(first.RatioSubstractor, 0.0f) << "level 1 has no subtracting gate";
    EXPECT_GE(c->regular.back()->LevelIndex, 56) << "the last levels of sixty get data of their own";
    int lastNewEntry = 0;
    // Compares each entry with the one before it, so a single step back anywhere in the list
    // fails. The index must strictly rise, which is also what Played relies on.
    for (size_t i = 1; i < c->regular.size(); ++i) {
        const LevelData& a = *c->regular[i - 1];
        const LevelData& b = *c->regular[i];
        EXPECT_LT(a.LevelIndex, b.LevelIndex);
        EXPECT_LE(b.LevelIndex - a.LevelIndex, 5) << b.Name << ": a new entry at least every five levels";
        EXPECT_LE(a.NbrStep.Min, b.NbrStep.Min) << b.Name;
        // The last number of each list stands for its hardest gate. back() needs a list that is
        // not empty, and the loader refuses empty ones.
        EXPECT_LE(a.SubstractorList.back(), b.SubstractorList.back()) << b.Name;
        lastNewEntry = b.LevelIndex;
    }
    EXPECT_LE(60 - lastNewEntry, 4);
    // The pairwise checks allow equal neighbours, so a completely flat list would pass them. These
    // strict comparisons, first against last and middle against last, require real growth, also in
    // the second half.
    const LevelData& mid = *c->regular[c->regular.size() / 2];
    EXPECT_LT(first.NbrStep.Max, c->regular.back()->NbrStep.Max);
    EXPECT_LT(mid.SubstractorList.back(), c->regular.back()->SubstractorList.back());
}

TEST(LevelContent, BrokenContentNamesTheFileAndTheField)
{
    const json levels = ReadAsset("levels.json");
    const json config = ReadAsset("level_config.json");
    struct Case {
        const char* what;
        // Gets both documents but usually edits one. It works on copies made for the case, so one
        // case cannot affect the next.
        std::function<void(json& levels, json& config)> breakIt;
        const char* message;
    };
    // Each case starts from the shipped content and breaks one thing. The huge numbers show that a
    // value is checked as written, before it is narrowed: 1e39 is beyond the largest float, about
    // 3.4e38, yet the message quotes 1e+39 and not infinity, and ~0ULL is quoted as
    // 18446744073709551615 where a signed reading would give -1. An empty list in the defaults is
    // reported with the entry that takes it over, here regular[0].
    const Case cases[] = {
        {"no steps",
         [](json& l, json&) {
             // Max = 2 is valid, so only Min can be the reason for the refusal.
             l["regular"][3]["NbrStep"] = {{"Min", 0}, {"Max", 2}};
         },
         "assets/levels.json: regular[3].NbrStep.Min: must be between 1 and 8, found 0"},
        {"empty number list", [](json& l, json&) { l["special"][1]["SubstractorList"] = json::array(); },
         "assets/levels.json: special[1].SubstractorList: must hold at least one number"},
        {"empty list through the defaults",
         [](json& l, json&) { l["defaults"]["BreakableWallList"] = json::array(); },
         "assets/levels.json: defaults.BreakableWallList (in regular[0]): must hold at least one number"},
        {"zero width", [](json& l, json&) { l["wide"]["Width"] = 0; },
         "assets/levels.json: wide.Width: must be between 8 and 30, found 0"},
        {"negative width", [](json& l, json&) { l["regular"][0]["Width"] = -3; },
         "assets/levels.json: regular[0].Width: must be between 8 and 30, found -3"},
        {"missing template", [](json&, json& c) { c["prefabs"].erase("m_bumperPrefab"); },
         "assets/level_config.json: prefabs.m_bumperPrefab: missing template"},
        {"unknown template", [](json&, json& c) { c["prefabs"]["m_Wall"] = "Wal"; },
         "assets/level_config.json: prefabs.m_Wall: no template named \"Wal\""},
        {"misspelt field", [](json& l, json&) { l["regular"][2]["RatioBumpers"] = 0.2; },
         "assets/levels.json: regular[2].RatioBumpers: unknown field"},
        {"ratio above 1", [](json& l, json&) { l["bonus"]["RatioObstacle"] = 1.5; },
         "assets/levels.json: bonus.RatioObstacle: must be between 0 and 1, found 1.5"},
        {"mistyped count", [](json& l, json&) { l["alternate"]["NbrMaxSubByStep"] = "two"; },
         "assets/levels.json: alternate.NbrMaxSubByStep: must be a whole number"},
        {"missing single data", [](json& l, json&) { l.erase("single"); },
         "assets/levels.json: single: missing"},
        {"nothing for level 1", [](json& l, json&) { l["regular"] = json::array({l["regular"][4]}); },
         "assets/levels.json: regular: needs an entry with LevelIndex 1 or below"},
        {"no columns", [](json& l, json&) { l["regular"][1]["NbrColumn"]["Min"] = 0; },
         "assets/levels.json: regular[1].NbrColumn.Min: must be between 1 and 8, found 0"},
        {"a ratio too big for a float", [](json& l, json&) { l["bonus"]["RatioObstacle"] = 1e300; },
         "assets/levels.json: bonus.RatioObstacle: must be between 0 and 1, found 1e+300"},
        {"a count past the signed range", [](json& l, json&) { l["bonus"]["NbrMaxSubByStep"] = ~0ULL; },
         "assets/levels.json: bonus.NbrMaxSubByStep: must be between 0 and 10, found 18446744073709551615"},
        {"zero first balls", [](json&, json& c) { c["global"]["m_NbrFirstBalls"] = 0; },
         "assets/level_config.json: global.m_NbrFirstBalls: must be between 1 and 50, found 0"},
        // Values that passed once and then crashed, hung or made a level that never ends.
        {"a width a float cannot hold", [](json& l, json&) { l["regular"][0]["Width"] = 1e39; },
         "assets/levels.json: regular[0].Width: must be between 8 and 30, found 1e+39"},
        {"a step height a float cannot hold", [](json& l, json&) { l["defaults"]["HeightByStep"] = 1e39; },
         "assets/levels.json: defaults.HeightByStep: must be between 10 and 60, found 1e+39"},
        {"a billion columns", [](json& l, json&) { l["regular"][2]["NbrColumn"]["Max"] = 1000000000; },
         "assets/levels.json: regular[2].NbrColumn.Max: must be between 1 and 8, found 1000000000"},
        {"a hundred thousand steps", [](json& l, json&) { l["single"]["NbrStep"]["Max"] = 100000; },
         "assets/levels.json: single.NbrStep.Max: must be between 1 and 8, found 100000"},
        {"a hundred thousand rows", [](json& l, json&) { l["special"][0]["NbrLine"]["Max"] = 100000; },
         "assets/levels.json: special[0].NbrLine.Max: must be between 0 and 4, found 100000"},
        {"a factor that overflows the count",
         [](json& l, json&) {
             // The first number is valid, so the message has to point at index 1 and not just at
             // the list.
             l["regular"][4]["MultiplicatorList"] = {2, 1000000000};
         },
         "assets/levels.json: regular[4].MultiplicatorList[1]: must be between 1 and 10, found 1000000000"},
        {"a twenty-first number",
         [](json& l, json&) { l["bonus"]["SubstractorList"] = json(std::vector(21, 5)); },
         "assets/levels.json: bonus.SubstractorList: must hold at most 20 numbers"},
        {"a level number past the store's", [](json& l, json&) { l["regular"][1]["LevelIndex"] = 200000; },
         "assets/levels.json: regular[1].LevelIndex: must be between 0 and 100000, found 200000"},
        {"columns too narrow for a ball",
         [](json& l, json&) {
             // Each number is within its own range; only the combination is refused. 10 / 6 is
             // 1.67, under the 2 units a column needs, while five columns would give exactly 2 and
             // pass. The check uses Max, the narrowest columns that can be drawn.
             l["regular"][0]["Width"] = 10;
             l["regular"][0]["NbrColumn"] = {{"Min", 3}, {"Max", 6}};
         },
         "assets/levels.json: regular[0].NbrColumn.Max: no column may be narrower than 2 units, and 10 / 6 "
         "is "
         "1.66667"},
        {"ranges out of order",
         [](json& l, json&) {
             // Both values lie between 0 and 4, so only their order is wrong.
             l["wide"]["NbrLine"] = {{"Min", 3}, {"Max", 2}};
         },
         "assets/levels.json: wide.NbrLine.Max: must be at least NbrLine.Min"},
        {"a bucket too thin to catch a ball", [](json&, json& c) { c["global"]["m_LargeurBucket"] = 1e-6; },
         "assets/level_config.json: global.m_LargeurBucket: must be between 2 and 6, found 1e-06"},
        {"walls too thin to hold a ball", [](json&, json& c) { c["local"]["m_widthPatternWall"] = 0.01; },
         "assets/level_config.json: local.m_widthPatternWall: must be between 0.1 and 2, found 0.01"},
        {"a touch range wider than any level", [](json&, json& c) { c["manager"]["m_LargeurBucket"] = 40; },
         "assets/level_config.json: manager.m_LargeurBucket: must be between 2 and 6, found 40"},
        {"a gate for the step bucket",
         [](json&, json& c) { c["prefabs"]["m_BucketObject"] = "Multiplicator"; },
         "assets/level_config.json: prefabs.m_BucketObject: \"Multiplicator\" is a multiplying gate, not a "
         "step "
         "bucket"},
        {"the normal ending for the pachinko one",
         [](json&, json& c) { c["prefabs"]["m_PachinkoEnding"] = "FinalBucket"; },
         "assets/level_config.json: prefabs.m_PachinkoEnding: \"FinalBucket\" is a final bucket, not a "
         "pachinko "
         "ending"},
    };
    for (const Case& c : cases) {
        json l = levels, cfg = config;
        c.breakIt(l, cfg);
        const LevelContentResult r = Parse(l, cfg);
        EXPECT_FALSE(r.content) << c.what;
        // rfind with position 0 tests for a prefix: the message must begin with the file and field
        // but may go on after the expected text.
        EXPECT_EQ(r.error.rfind(c.message, 0), 0u) << c.what << ": got \"" << r.error << "\"";
    }
}

// Every number is taken at both ends of its range and refused just past them, whether an entry
// or the defaults write it.
TEST(LevelContent, EveryNumberIsTakenAtTheEndsOfItsRangeAndRefusedPastThem)
{
    const json levels = ReadAsset("levels.json");
    const json config = ReadAsset("level_config.json");
    struct Case {
        const char* file;      // "levels" (the field set in the defaults and in every entry) or "config"
        const char* field;     // "NbrStep.Max", "global.m_NbrFirstBalls", "MultiplicatorList[]"
        // A step of exactly 1 also marks the field as a whole number for the code below, so a
        // fractional field needs some other step.
        double min, max, step; // step: how far past an end is refused
    };
    const Case cases[] = {
        {"levels", "LevelIndex", 0, 100000, 1},
        {"levels", "Width", 8, 30, 0.01},
        {"levels", "HeightByStep", 10, 60, 0.01},
        {"levels", "HeightTopGap", 12, 40, 0.01},
        {"levels", "HeightBottomGap", 1, 20, 0.01},
        {"levels", "MultiplicatorList[]", 1, 10, 1},
        {"levels", "MysteryMultiplicatorList[]", 1, 10, 1},
        {"levels", "SubstractorList[]", 1, 1000, 1},
        {"levels", "MysterySubstractorList[]", 1, 1000, 1},
        {"levels", "BreakableWallList[]", 1, 1000, 1},
        {"levels", "RatioVerticalWall", 0, 1, 0.001},
        {"levels", "RatioMystery", 0, 1, 0.001},
        {"levels", "NbrMaxObstacleByLine", 0, 10, 1},
        {"levels", "NbrMaxSubByStep", 0, 10, 1},
        {"levels", "NbrMaxMysteryByStep", 0, 10, 1},
        {"levels", "NbrStep", 1, 8, 1},
        {"levels", "NbrLine", 0, 4, 1},
        {"levels", "NbrColumn", 1, 8, 1},
        {"config", "global.m_LargeurBucket", 2, 6, 0.01},
        {"config", "global.m_HauteurBucket", 1, 6, 0.01},
        {"config", "global.m_RadiusBall", 0.1, 2, 0.01},
        {"config", "global.m_NbrFirstBalls", 1, 50, 1},
        {"config", "local.m_RatioHauteurMultiplicateurBifurcetion", 0.2, 5, 0.01},
        {"config", "local.m_widthPatternWall", 0.1, 2, 0.01},
        {"config", "manager.m_LargeurBucket", 2, 6, 0.01},
        {"config", "manager.m_widthPatternWall", 0.1, 2, 0.01},
    };
    // Builds the shipped content with one field set to `value` wherever it can be written, and
    // parses it. Fields that depend on the changed one are adjusted as well, so that at the ends
    // of the range no other rule can refuse the content.
    const auto with = [&](const Case& c, double value) {
        json l = levels, cfg = config;
        const std::string field = c.field;
        const bool whole = c.step == 1;
        // Stored as an integer so that it is dumped as 8 and not as 8.0, the way a count is
        // written.
        const json v = whole ? json(static_cast<long long>(value)) : json(value);
        if (std::string_view(c.file) == "config") {
            // "global.m_NbrFirstBalls" is split at the dot into the section and the field inside
            // it.
            const auto dot = field.find('.');
            cfg[field.substr(0, dot)][field.substr(dot + 1)] = v;
            return Parse(l, cfg);
        }
        // The defaults alone would not do, because an entry with its own value would not use them.
        // The pointers stay valid because the loops below change fields inside these objects and
        // do not resize the arrays that hold them.
        std::vector<json*> entries{&l["defaults"], &l["single"], &l["bonus"], &l["wide"], &l["alternate"]};
        for (json& e : l["regular"])
            entries.push_back(&e);
        for (json& e : l["special"])
            entries.push_back(&e);
        for (json* e : entries) {
            // The name decides the shape. "MultiplicatorList[]" loses its last two characters and
            // becomes a list of one number. "NbrStep" becomes a range with Min and Max both equal
            // to the value, so the order of the two is right too. "NbrMaxSubByStep" also starts
            // with Nbr, but its "Max" marks it as a plain number.
            if (field.ends_with("[]"))
                (*e)[field.substr(0, field.size() - 2)] = json::array({v});
            else if (field.starts_with("Nbr") && field.find("Max") == std::string::npos)
                (*e)[field] = {{"Min", v}, {"Max", v}};
            else
                (*e)[field] = v;
            // Columns of 2 units at least: eight need a width of 16, a width of 8 takes four.
            if (field == "NbrColumn") (*e)["Width"] = 16;
            if (field == "Width") (*e)["NbrColumn"] = {{"Min", 1}, {"Max", 4}};
        }
        // Level 1 needs an entry of its own at index 1 or below.
        if (field == "LevelIndex") l["regular"][0]["LevelIndex"] = value <= 1 ? v : json(1);
        // For a LevelIndex of 100000 the first regular entry holds 1 and all the others 100000, so
        // this also shows that the loader accepts equal indices.
        return Parse(l, cfg);
    };
    for (const Case& c : cases) {
        for (double end : {c.min, c.max}) {
            const LevelContentResult r = with(c, end);
            EXPECT_TRUE(r.content) << c.field << " = " << end << ": " << r.error;
        }
        // One step outside each end: Width is tried at 7.99 and 30.01, NbrStep at 0 and 9.
        for (double past : {c.min - c.step, c.max + c.step}) {
            const LevelContentResult r = with(c, past);
            EXPECT_FALSE(r.content) << c.field << " = " << past;
            // Asks for the range message in particular, so that a refusal for another reason, such
            // as columns that are too narrow, does not count.
            EXPECT_NE(r.error.find("must be between"), std::string::npos) << c.field << ": " << r.error;
        }
    }
}

TEST(LevelContent, UnreadableOrInvalidFilesAreReported)
{
    // The error names the file as assets/levels.json whatever folder was asked for, so the text
    // does not depend on where the game is installed.
    const LevelContentResult missing = LoadLevelContent("/nonexistent/assets", LevelTemplates());
    EXPECT_FALSE(missing.content);
    EXPECT_NE(missing.error.find("assets/levels.json: cannot be read"), std::string::npos) << missing.error;

    const LevelContentResult invalid = ParseLevelContent("{ \"regular\": [", "assets/levels.json", "{}",
                                                         "assets/level_config.json", LevelTemplates());
    EXPECT_FALSE(invalid.content);
    EXPECT_EQ(invalid.error.rfind("assets/levels.json: (file): not valid JSON", 0), 0u) << invalid.error;

    // A number no double can hold is refused by the parser (it once ended the game), and a long
    // token is not quoted whole.
    const std::string config = ReadAsset("level_config.json").dump();
    // Both numbers are beyond the largest double, about 1.8e308. The second token is over 100000
    // characters long, so an error under 300 characters can only quote part of it. The failure
    // output below is cut to 100 characters for the same reason.
    for (const std::string& number : {std::string("1e390"), std::string(100000, '8') + "e8888"}) {
        const LevelContentResult big =
            ParseLevelContent("{\"defaults\": {\"Width\": " + number + "}}", "assets/levels.json", config,
                              "assets/level_config.json", LevelTemplates());
        EXPECT_FALSE(big.content);
        EXPECT_EQ(big.error.rfind("assets/levels.json: (file): not valid JSON: ", 0), 0u)
            << big.error.substr(0, 100);
        EXPECT_NE(big.error.find("number overflow"), std::string::npos) << big.error.substr(0, 100);
        EXPECT_LT(big.error.size(), 300u);
    }
}

TEST(LevelContent, TooDeepFilesAndFoldersAreRefusedNamingTheFile)
{
    const std::string levels = ReadAsset("levels.json").dump();
    const std::string config = ReadAsset("level_config.json").dump();
    const auto deep = [](size_t depth) {
        // deep(2) gives {"regular": [[]]}. The outer object counts as a level of its own, so
        // deep(63) is exactly 64 levels and within the limit, and deep(64) is the first to be
        // refused. The text before the brackets takes 12 bytes, which puts the 64th bracket at
        // offset 12 + 63 = 75, the byte named in the first case.
        return "{\"regular\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    struct Case {
        const char* what;
        std::string levels;
        std::string config;
        const char* error;
    };
    // The million-deep file must be refused at the same byte as a barely too deep one would be, so
    // reading stops at the limit and does not first take in the whole nesting. The last case
    // passes the depth check and fails later, on the content of "regular".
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
    // Clears what an interrupted run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    // Creates levels.json itself as a folder, along with its parents.
    std::filesystem::create_directories(dir / "assets" / "levels.json");
    const LevelContentResult folder = LoadLevelContent(dir / "assets", LevelTemplates());
    // These are EXPECT and not ASSERT, so a failure still reaches the removal of the folder below.
    EXPECT_FALSE(folder.content);
    EXPECT_EQ(folder.error.rfind("assets/levels.json: is a folder, not a JSON file", 0), 0u) << folder.error;
    std::filesystem::remove_all(dir);
}
