#include "core/LevelContent.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace bc {

namespace {

using json = nlohmann::json;

/// Collects the first fault of a file as "<file>: <field>: <reason>".
struct Faults {
    std::string file;
    std::string first;
    bool Fail(const std::string& field, const std::string& reason)
    {
        if (first.empty()) first = file + ": " + field + ": " + reason;
        return false;
    }
    [[nodiscard]] bool ok() const { return first.empty(); }
};

std::string Join(const std::string& where, const std::string& field)
{
    return where.empty() ? field : where + "." + field;
}

/// The range a number of the content must lie in, both ends included.
struct Bounds {
    double min;
    double max;
};

// What a level designer may write in levels.json, for every level data (and its defaults). Past
// these ends a level crashed, hung, took minutes to build or could never end (a float overflowing
// to infinity, a billion columns, a count overflowing an int). At each end, the rest as shipped, a
// level builds at once and plays to its end; whether it ends in good time is balance (eight steps
// of doubling gates pour for longer than the autoplayer waits, and it says so).
//
//   field                          min     max     why the ends
//   LevelIndex                       0  100000     first level of a regular entry, period of a special
//                                                  one (0 never matches); the stored level stops there
//   Width                            8      30     the bucket needs room for its slides; 30 is near twice
//                                                  what a portrait screen shows
//   HeightByStep                    10      60     2 + 3 units are kept free below and above the rows
//   HeightTopGap                    12      40     the first bucket hangs 12 units under the top
//   HeightBottomGap                  1      20     the slopes of the slides: flat, balls lie on them
//   MultiplicatorList [entries]      1      10     at most 20 numbers in every list
//   MysteryMultiplicatorList         1      10
//   SubstractorList                  1    1000
//   MysterySubstractorList           1    1000
//   BreakableWallList                1    1000     balls a wall takes to break
//   Ratio...                         0       1     chances
//   NbrMaxObstacleByLine             0      10
//   NbrMaxSubByStep                  0      10
//   NbrMaxMysteryByStep              0      10
//   NbrStep {Min, Max}               1       8     Min <= Max in every range
//   NbrLine {Min, Max}               0       4
//   NbrColumn {Min, Max}             1       8     and no column narrower than 2 units:
//                                                  Width / NbrColumn.Max >= 2
constexpr Bounds kLevelIndex{0, 100000};
constexpr Bounds kWidth{8, 30};
constexpr Bounds kHeightByStep{10, 60};
constexpr Bounds kHeightTopGap{12, 40};
constexpr Bounds kHeightBottomGap{1, 20};
constexpr Bounds kFactor{1, 10};
constexpr Bounds kAmount{1, 1000};
constexpr Bounds kRatio{0, 1};
constexpr Bounds kCountPerRow{0, 10};
constexpr Bounds kSteps{1, 8};
constexpr Bounds kLines{0, 4};
constexpr Bounds kColumns{1, 8};
constexpr size_t kMaxListLength = 20;
constexpr float kMinColumnWidth = 2;

/// A number as a message shows it: "8", "0.1", "1e+39".
std::string Shown(double d)
{
    std::ostringstream s;
    s << std::setprecision(6) << d;
    return s.str();
}

/// A value as it was written, shortened so one bad field cannot flood the message.
std::string Shown(const json& v)
{
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string Between(const Bounds& b)
{
    return "must be between " + Shown(b.min) + " and " + Shown(b.max);
}

/// "[3]": appended piece by piece, as g++ 12 warns falsely (-Wrestrict) on "[" + std::to_string(i).
std::string Index(size_t i)
{
    std::string s = "[";
    s += std::to_string(i);
    s += "]";
    return s;
}

/// Where in a field a fault is ("", ".Min", "[2]") and what it is.
struct Fault {
    std::string sub;
    std::string reason;
};

bool Fails(Fault& f, std::string sub, std::string reason)
{
    f.sub = std::move(sub);
    f.reason = std::move(reason);
    return false;
}

bool ReadFloat(const json& v, float& out, const Bounds& b, Fault& f)
{
    if (!v.is_number()) return Fails(f, "", "must be a number");
    // Checked as written: 1e39 would become infinity as a float.
    const double d = v.get<double>();
    if (!(d >= b.min && d <= b.max)) return Fails(f, "", Between(b) + ", found " + Shown(v));
    out = float(d);
    return true;
}

bool ReadInt(const json& v, int& out, const Bounds& b, Fault& f)
{
    if (!v.is_number_integer()) return Fails(f, "", "must be a whole number");
    // Read as signed, a number past the signed range would wrap round to a small one.
    const double d = v.is_number_unsigned() ? double(v.get<uint64_t>()) : double(v.get<int64_t>());
    if (!(d >= b.min && d <= b.max)) return Fails(f, "", Between(b) + ", found " + Shown(v));
    out = int(d);
    return true;
}

bool ReadBool(const json& v, bool& out, Fault& f)
{
    if (!v.is_boolean()) return Fails(f, "", "must be true or false");
    out = v.get<bool>();
    return true;
}

bool ReadIntList(const json& v, std::vector<int>& out, const Bounds& b, Fault& f)
{
    if (!v.is_array()) return Fails(f, "", "must be a list of whole numbers");
    if (v.size() > kMaxListLength)
        return Fails(f, "", "must hold at most " + std::to_string(kMaxListLength) + " numbers");
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        int n = 0;
        if (!ReadInt(v[i], n, b, f)) return Fails(f, Index(i), f.reason);
        out.push_back(n);
    }
    return true;
}

bool ReadRange(const json& v, IntRange& out, const Bounds& b, Fault& f)
{
    if (!v.is_object()) return Fails(f, "", "must be an object {\"Min\": n, \"Max\": n}");
    for (const auto& [key, value] : v.items()) {
        (void)value;
        if (key != "Min" && key != "Max") return Fails(f, "." + key, "unknown field");
    }
    for (const char* key : {"Min", "Max"}) {
        if (!v.contains(key)) return Fails(f, std::string(".") + key, "missing");
        int n = 0;
        if (!ReadInt(v[key], n, b, f)) return Fails(f, std::string(".") + key, f.reason);
        if (std::string_view(key) == "Min")
            out.Min = n;
        else
            out.Max = n;
    }
    return true;
}

bool CheckNumber(double v, const Bounds& b, Fault& f)
{
    if (!(v >= b.min && v <= b.max)) return Fails(f, "", Between(b) + ", found " + Shown(v));
    return true;
}

bool CheckList(const std::vector<int>& list, const Bounds& b, Fault& f)
{
    if (list.empty()) return Fails(f, "", "must hold at least one number");
    if (list.size() > kMaxListLength)
        return Fails(f, "", "must hold at most " + std::to_string(kMaxListLength) + " numbers");
    for (size_t i = 0; i < list.size(); ++i)
        if (!CheckNumber(list[i], b, f)) return Fails(f, Index(i), f.reason);
    return true;
}

bool CheckRange(const IntRange& r, const char* name, const Bounds& b, Fault& f)
{
    if (!CheckNumber(r.Min, b, f)) return Fails(f, ".Min", f.reason);
    if (!CheckNumber(r.Max, b, f)) return Fails(f, ".Max", f.reason);
    if (r.Max < r.Min) return Fails(f, ".Max", std::string("must be at least ") + name + ".Min");
    return true;
}

/// How one field of a level data is read from JSON and checked once the entry is complete.
struct LevelField {
    const char* name;
    bool required;
    std::function<bool(const json&, LevelData&, Fault&)> read;
    std::function<bool(const LevelData&, Fault&)> check;
};

const std::vector<LevelField>& LevelFields()
{
    auto f = [](const char* name, float LevelData::*m, Bounds b) {
        return LevelField{name, false,
                          [m, b](const json& v, LevelData& d, Fault& e) { return ReadFloat(v, d.*m, b, e); },
                          [m, b](const LevelData& d, Fault& e) { return CheckNumber(d.*m, b, e); }};
    };
    auto i = [](const char* name, int LevelData::*m, Bounds b) {
        return LevelField{name, false,
                          [m, b](const json& v, LevelData& d, Fault& e) { return ReadInt(v, d.*m, b, e); },
                          [m, b](const LevelData& d, Fault& e) { return CheckNumber(d.*m, b, e); }};
    };
    auto l = [](const char* name, std::vector<int> LevelData::*m, Bounds b) {
        return LevelField{
            name, true, [m, b](const json& v, LevelData& d, Fault& e) { return ReadIntList(v, d.*m, b, e); },
            [m, b](const LevelData& d, Fault& e) { return CheckList(d.*m, b, e); }};
    };
    auto g = [](const char* name, IntRange LevelData::*m, Bounds b) {
        return LevelField{
            name, true, [m, b](const json& v, LevelData& d, Fault& e) { return ReadRange(v, d.*m, b, e); },
            [m, b, name](const LevelData& d, Fault& e) { return CheckRange(d.*m, name, b, e); }};
    };
    static const std::vector<LevelField> fields = {
        i("LevelIndex", &LevelData::LevelIndex, kLevelIndex),
        f("Width", &LevelData::Width, kWidth),
        f("HeightByStep", &LevelData::HeightByStep, kHeightByStep),
        f("HeightTopGap", &LevelData::HeightTopGap, kHeightTopGap),
        f("HeightBottomGap", &LevelData::HeightBottomGap, kHeightBottomGap),
        l("MultiplicatorList", &LevelData::MultiplicatorList, kFactor),
        l("MysteryMultiplicatorList", &LevelData::MysteryMultiplicatorList, kFactor),
        l("SubstractorList", &LevelData::SubstractorList, kAmount),
        l("MysterySubstractorList", &LevelData::MysterySubstractorList, kAmount),
        l("BreakableWallList", &LevelData::BreakableWallList, kAmount),
        f("RatioVerticalWall", &LevelData::RatioVerticalWall, kRatio),
        f("RatioBifurcation", &LevelData::RatioBifurcation, kRatio),
        f("RatioBreakableWall", &LevelData::RatioBreakableWall, kRatio),
        f("RatioVariousBifurcation", &LevelData::RatioVariousBifurcation, kRatio),
        f("RatioPatchinko", &LevelData::RatioPatchinko, kRatio),
        f("RatioObstacle", &LevelData::RatioObstacle, kRatio),
        f("RatioSubstractor", &LevelData::RatioSubstractor, kRatio),
        f("RatioBumper", &LevelData::RatioBumper, kRatio),
        f("RatioTeleporter", &LevelData::RatioTeleporter, kRatio),
        f("RatioOscillate", &LevelData::RatioOscillate, kRatio),
        f("RatioMystery", &LevelData::RatioMystery, kRatio),
        i("NbrMaxObstacleByLine", &LevelData::NbrMaxObstacleByLine, kCountPerRow),
        i("NbrMaxSubByStep", &LevelData::NbrMaxSubByStep, kCountPerRow),
        i("NbrMaxMysteryByStep", &LevelData::NbrMaxMysteryByStep, kCountPerRow),
        {"DontPutBumperOnFirstStep", false,
         [](const json& v, LevelData& d, Fault& e) { return ReadBool(v, d.DontPutBumperOnFirstStep, e); },
         [](const LevelData&, Fault&) { return true; }},
        g("NbrStep", &LevelData::NbrStep, kSteps),
        g("NbrLine", &LevelData::NbrLine, kLines),
        g("NbrColumn", &LevelData::NbrColumn, kColumns),
    };
    return fields;
}

/// Reads one level data: `defaults` first, then the entry's own fields over them.
std::shared_ptr<const LevelData> ReadLevelData(const json& entry, const json& defaults,
                                               const std::string& where, Faults& faults)
{
    if (!entry.is_object()) return faults.Fail(where, "must be an object"), nullptr;
    auto data = std::make_shared<LevelData>();
    data->Name = where;
    const auto& fields = LevelFields();
    for (const json* source : {&defaults, &entry}) {
        if (!source->is_object()) continue;
        const std::string prefix = source == &defaults ? "defaults" : where;
        for (const auto& [key, value] : source->items()) {
            // Named, not captured: clang 14 (the fuzz build) cannot capture a structured binding.
            const std::string& name = key;
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&name](const LevelField& f) { return name == f.name; });
            if (it == fields.end()) return faults.Fail(Join(prefix, key), "unknown field"), nullptr;
            Fault fault;
            if (!it->read(value, *data, fault))
                return faults.Fail(Join(prefix, key) + fault.sub, fault.reason), nullptr;
        }
    }
    for (const auto& field : fields)
        if (field.required && !entry.contains(field.name) &&
            !(defaults.is_object() && defaults.contains(field.name)))
            return faults.Fail(Join(where, field.name), "missing"), nullptr;
    if (std::string fault = ValidateLevelData(*data); !fault.empty()) {
        const auto colon = fault.find(": ");
        const std::string field = fault.substr(0, colon);
        const std::string key = field.substr(0, field.find_first_of(".["));
        // A value the entry takes from the defaults is named where it is written.
        const bool fromDefaults = !entry.contains(key) && defaults.is_object() && defaults.contains(key);
        const std::string named =
            fromDefaults ? "defaults." + field + " (in " + where + ")" : Join(where, field);
        return faults.Fail(named, fault.substr(colon + 2)), nullptr;
    }
    return data;
}

bool ParseJson(std::string_view text, json& out, Faults& faults)
{
    // Refused before parsing: reading a value this deep would recurse past the stack.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text))
        return faults.Fail("(file)", "nested deeper than " + std::to_string(JsonNesting::kMaxDepth) +
                                         " levels (at byte " + std::to_string(*tooDeep) + ")");
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A syntax error, or a number no double can hold (1e400). The parser quotes the token it
        // stopped at, which can be most of the file.
        std::string what = e.what();
        if (what.size() > 200) what = what.substr(0, 197) + "...";
        return faults.Fail("(file)", "not valid JSON: " + what);
    }
    if (!out.is_object()) return faults.Fail("(file)", "must hold a JSON object");
    return true;
}

bool CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& known, Faults& faults)
{
    for (const auto& [key, value] : obj.items()) {
        (void)value;
        if (!known.count(key)) return faults.Fail(Join(where, key), "unknown field");
    }
    return true;
}

std::shared_ptr<const LevelData> ReadSingle(const json& root, const char* key, const json& defaults,
                                            Faults& faults)
{
    if (!root.contains(key)) return faults.Fail(key, "missing"), nullptr;
    return ReadLevelData(root[key], defaults, key, faults);
}

bool ReadList(const json& root, const char* key, const json& defaults,
              std::vector<std::shared_ptr<const LevelData>>& out, Faults& faults)
{
    if (!root.contains(key)) return faults.Fail(key, "missing");
    const json& list = root[key];
    if (!list.is_array()) return faults.Fail(key, "must be a list of level data");
    for (size_t i = 0; i < list.size(); ++i) {
        auto data =
            ReadLevelData(list[i], defaults, std::string(key) + "[" + std::to_string(i) + "]", faults);
        if (!data) return false;
        out.push_back(std::move(data));
    }
    return true;
}

bool ReadLevels(const json& root, LevelContent& content, Faults& faults)
{
    if (!CheckKeys(root, "", {"defaults", "regular", "special", "single", "bonus", "wide", "alternate"},
                   faults))
        return false;
    const json defaults = root.contains("defaults") ? root["defaults"] : json::object();
    if (!defaults.is_object()) return faults.Fail("defaults", "must be an object");
    if (!ReadList(root, "regular", defaults, content.regular, faults)) return false;
    if (content.regular.empty()) return faults.Fail("regular", "must hold at least one level data");
    bool fromFirst = false;
    for (const auto& d : content.regular)
        fromFirst = fromFirst || d->LevelIndex <= 1;
    if (!fromFirst) return faults.Fail("regular", "needs an entry with LevelIndex 1 or below, for level 1");
    if (!ReadList(root, "special", defaults, content.special, faults)) return false;
    content.single = ReadSingle(root, "single", defaults, faults);
    if (!content.single) return false;
    content.bonus = ReadSingle(root, "bonus", defaults, faults);
    if (!content.bonus) return false;
    content.wide = ReadSingle(root, "wide", defaults, faults);
    if (!content.wide) return false;
    content.alternate = ReadSingle(root, "alternate", defaults, faults);
    return content.alternate != nullptr;
}

// What a level designer may write in level_config.json:
//
//   field                                            min    max    why the ends
//   global.m_LargeurBucket                             2      6    a ball must fit; the slides need
//                                                                  room beside it in the narrowest level
//   global.m_HauteurBucket                             1      6
//   global.m_RadiusBall                              0.1      2    spacing of the first balls
//   global.m_NbrFirstBalls                             1     50
//   local.m_RatioHauteurMultiplicateurBifurcetion    0.2      5    row height against the gap under it
//   local.m_widthPatternWall                         0.1      2    walls thinner than 0.1 let balls through
//   manager.m_LargeurBucket                            2      6    the bucket's sideways reach
//   manager.m_widthPatternWall                       0.1      2
struct ConfigNumber {
    const char* section;
    const char* key;
    Bounds bounds;
    float* real; // one of the two
    int* whole;
};

bool ReadConfigNumbers(const json& root, const std::vector<ConfigNumber>& numbers, Faults& faults)
{
    for (const char* section : {"global", "local", "manager"}) {
        std::set<std::string> known;
        for (const ConfigNumber& n : numbers)
            if (std::string_view(n.section) == section) known.insert(n.key);
        if (!CheckKeys(root[section], section, known, faults)) return false;
    }
    for (const ConfigNumber& n : numbers) {
        const std::string where = std::string(n.section) + "." + n.key;
        const json& section = root[n.section];
        if (!section.contains(n.key)) return faults.Fail(where, "missing");
        Fault fault;
        const bool read = n.real ? ReadFloat(section[n.key], *n.real, n.bounds, fault)
                                 : ReadInt(section[n.key], *n.whole, n.bounds, fault);
        if (!read) return faults.Fail(where, fault.reason);
    }
    return true;
}

bool ReadConfig(const json& root, const TemplateRegistry& templates, LevelContent& content, Faults& faults)
{
    if (!CheckKeys(root, "", {"global", "local", "manager", "prefabs"}, faults)) return false;
    for (const char* key : {"global", "local", "manager", "prefabs"})
        if (!root.contains(key) || !root[key].is_object())
            return faults.Fail(key, "missing or not an object");

    auto global = std::make_shared<LevelGlobalInfoConfig>();
    const Bounds bucket{2, 6}, wall{0.1, 2};
    const std::vector<ConfigNumber> numbers = {
        {"global", "m_LargeurBucket", bucket, &global->m_LargeurBucket, nullptr},
        {"global", "m_HauteurBucket", {1, 6}, &global->m_HauteurBucket, nullptr},
        {"global", "m_RadiusBall", {0.1, 2}, &global->m_RadiusBall, nullptr},
        {"global", "m_NbrFirstBalls", {1, 50}, nullptr, &global->m_NbrFirstBalls},
        {"local",
         "m_RatioHauteurMultiplicateurBifurcetion",
         {0.2, 5},
         &content.local.m_RatioHauteurMultiplicateurBifurcetion,
         nullptr},
        {"local", "m_widthPatternWall", wall, &content.local.m_widthPatternWall, nullptr},
        {"manager", "m_LargeurBucket", bucket, &content.managerLargeurBucket, nullptr},
        {"manager", "m_widthPatternWall", wall, &content.managerWidthPatternWall, nullptr},
    };
    if (!ReadConfigNumbers(root, numbers, faults)) return false;
    content.global = std::move(global);

    const json& p = root["prefabs"];
    auto prefabs = std::make_shared<LevelPrefabConfig>();
    auto fields = prefabs->Fields();
    std::set<std::string> known;
    for (const auto& slot : fields)
        known.insert(slot.name);
    if (!CheckKeys(p, "prefabs", known, faults)) return false;
    for (const auto& slot : fields) {
        const std::string where = std::string("prefabs.") + slot.name;
        if (!p.contains(slot.name)) return faults.Fail(where, "missing template");
        if (!p[slot.name].is_string()) return faults.Fail(where, "must be a template name");
        const std::string templateName = p[slot.name].get<std::string>();
        auto it = templates.find(templateName);
        if (it == templates.end() || !it->second.build)
            return faults.Fail(where, "no template named " + Shown(p[slot.name]));
        // Another kind of object in a slot builds a level that never ends (a gate for a bucket).
        if (it->second.kind != slot.kind)
            return faults.Fail(where,
                               Shown(p[slot.name]) + " is a " + it->second.kind + ", not a " + slot.kind);
        *slot.value = it->second.build;
    }
    content.prefabs = std::move(prefabs);
    return true;
}

/// The file's text, or why it cannot be had.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "is a folder, not a JSON file: " + path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read from " + path.string();
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return std::nullopt;
}

} // namespace

std::string ValidateLevelData(const LevelData& d)
{
    for (const LevelField& field : LevelFields()) {
        Fault fault;
        if (!field.check(d, fault)) return field.name + fault.sub + ": " + fault.reason;
    }
    if (d.Width / float(d.NbrColumn.Max) < kMinColumnWidth)
        return "NbrColumn.Max: no column may be narrower than " + Shown(kMinColumnWidth) + " units, and " +
               Shown(d.Width) + " / " + std::to_string(d.NbrColumn.Max) + " is " +
               Shown(d.Width / float(d.NbrColumn.Max));
    return {};
}

LevelContentResult ParseLevelContent(std::string_view levelsText, const std::string& levelsName,
                                     std::string_view configText, const std::string& configName,
                                     const TemplateRegistry& templates)
{
    auto content = std::make_shared<LevelContent>();
    Faults levels{levelsName, {}};
    json levelsRoot;
    if (!ParseJson(levelsText, levelsRoot, levels) || !ReadLevels(levelsRoot, *content, levels))
        return {nullptr, levels.first};
    Faults config{configName, {}};
    json configRoot;
    if (!ParseJson(configText, configRoot, config) || !ReadConfig(configRoot, templates, *content, config))
        return {nullptr, config.first};
    return {std::move(content), {}};
}

LevelContentResult LoadLevelContent(const std::filesystem::path& assetsDir, const TemplateRegistry& templates)
{
    const std::filesystem::path shown =
        assetsDir.filename().empty() ? assetsDir.parent_path().filename() : assetsDir.filename();
    const std::string levelsName = (shown / "levels.json").string();
    const std::string configName = (shown / "level_config.json").string();
    std::string levelsText, configText;
    if (const auto why = ReadFile(assetsDir / "levels.json", levelsText))
        return {nullptr, levelsName + ": " + *why};
    if (const auto why = ReadFile(assetsDir / "level_config.json", configText))
        return {nullptr, configName + ": " + *why};
    return ParseLevelContent(levelsText, levelsName, configText, configName, templates);
}

} // namespace bc
