#include "core/LevelContent.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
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

bool ReadFloat(const json& v, float& out, std::string& reason)
{
    if (!v.is_number()) return reason = "must be a number", false;
    // 1e300 would silently become infinity.
    if (!(std::fabs(v.get<double>()) <= double(std::numeric_limits<float>::max())))
        return reason = "is out of range", false;
    out = v.get<float>();
    return true;
}

bool ReadInt(const json& v, int& out, std::string& reason)
{
    if (!v.is_number_integer()) return reason = "must be a whole number", false;
    // Read as signed, a number past the signed range would wrap round to a small one.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > 1000000000ULL)
        return reason = "is out of range", false;
    const auto n = v.get<long long>();
    if (n < -1000000000LL || n > 1000000000LL) return reason = "is out of range", false;
    out = int(n);
    return true;
}

bool ReadBool(const json& v, bool& out, std::string& reason)
{
    if (!v.is_boolean()) return reason = "must be true or false", false;
    out = v.get<bool>();
    return true;
}

bool ReadIntList(const json& v, std::vector<int>& out, std::string& reason)
{
    if (!v.is_array()) return reason = "must be a list of whole numbers", false;
    out.clear();
    for (size_t i = 0; i < v.size(); ++i) {
        int n = 0;
        if (!ReadInt(v[i], n, reason)) return reason = "[" + std::to_string(i) + "] " + reason, false;
        out.push_back(n);
    }
    return true;
}

bool ReadRange(const json& v, IntRange& out, std::string& reason)
{
    if (!v.is_object()) return reason = "must be an object {\"Min\": n, \"Max\": n}", false;
    for (const auto& [key, value] : v.items()) {
        (void)value;
        if (key != "Min" && key != "Max") return reason = "unknown field \"" + key + "\"", false;
    }
    for (const char* key : {"Min", "Max"}) {
        if (!v.contains(key)) return reason = std::string("missing field \"") + key + "\"", false;
        int n = 0;
        if (!ReadInt(v[key], n, reason)) return reason = std::string(key) + ": " + reason, false;
        if (std::string_view(key) == "Min")
            out.Min = n;
        else
            out.Max = n;
    }
    return true;
}

/// How one field of a level data is read from JSON.
struct LevelField {
    const char* name;
    bool required;
    std::function<bool(const json&, LevelData&, std::string&)> read;
};

const std::vector<LevelField>& LevelFields()
{
    auto f = [](float LevelData::*m) {
        return [m](const json& v, LevelData& d, std::string& r) { return ReadFloat(v, d.*m, r); };
    };
    auto i = [](int LevelData::*m) {
        return [m](const json& v, LevelData& d, std::string& r) { return ReadInt(v, d.*m, r); };
    };
    auto l = [](std::vector<int> LevelData::*m) {
        return [m](const json& v, LevelData& d, std::string& r) { return ReadIntList(v, d.*m, r); };
    };
    auto g = [](IntRange LevelData::*m) {
        return [m](const json& v, LevelData& d, std::string& r) { return ReadRange(v, d.*m, r); };
    };
    static const std::vector<LevelField> fields = {
        {"LevelIndex", false, i(&LevelData::LevelIndex)},
        {"Width", false, f(&LevelData::Width)},
        {"HeightByStep", false, f(&LevelData::HeightByStep)},
        {"HeightTopGap", false, f(&LevelData::HeightTopGap)},
        {"HeightBottomGap", false, f(&LevelData::HeightBottomGap)},
        {"MultiplicatorList", true, l(&LevelData::MultiplicatorList)},
        {"MysteryMultiplicatorList", true, l(&LevelData::MysteryMultiplicatorList)},
        {"SubstractorList", true, l(&LevelData::SubstractorList)},
        {"MysterySubstractorList", true, l(&LevelData::MysterySubstractorList)},
        {"BreakableWallList", true, l(&LevelData::BreakableWallList)},
        {"RatioVerticalWall", false, f(&LevelData::RatioVerticalWall)},
        {"RatioBifurcation", false, f(&LevelData::RatioBifurcation)},
        {"RatioBreakableWall", false, f(&LevelData::RatioBreakableWall)},
        {"RatioVariousBifurcation", false, f(&LevelData::RatioVariousBifurcation)},
        {"RatioPatchinko", false, f(&LevelData::RatioPatchinko)},
        {"RatioObstacle", false, f(&LevelData::RatioObstacle)},
        {"RatioSubstractor", false, f(&LevelData::RatioSubstractor)},
        {"RatioBumper", false, f(&LevelData::RatioBumper)},
        {"RatioTeleporter", false, f(&LevelData::RatioTeleporter)},
        {"RatioOscillate", false, f(&LevelData::RatioOscillate)},
        {"RatioMystery", false, f(&LevelData::RatioMystery)},
        {"NbrMaxObstacleByLine", false, i(&LevelData::NbrMaxObstacleByLine)},
        {"NbrMaxSubByStep", false, i(&LevelData::NbrMaxSubByStep)},
        {"NbrMaxMysteryByStep", false, i(&LevelData::NbrMaxMysteryByStep)},
        {"DontPutBumperOnFirstStep", false,
         [](const json& v, LevelData& d, std::string& r) {
             return ReadBool(v, d.DontPutBumperOnFirstStep, r);
         }},
        {"NbrStep", true, g(&LevelData::NbrStep)},
        {"NbrLine", true, g(&LevelData::NbrLine)},
        {"NbrColumn", true, g(&LevelData::NbrColumn)},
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
            auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const LevelField& f) { return key == f.name; });
            if (it == fields.end()) return faults.Fail(Join(prefix, key), "unknown field"), nullptr;
            std::string reason;
            if (!it->read(value, *data, reason)) return faults.Fail(Join(prefix, key), reason), nullptr;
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
    } catch (const json::parse_error& e) {
        return faults.Fail("(file)", std::string("not valid JSON: ") + e.what());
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
    for (size_t i = 0; i < content.special.size(); ++i)
        if (content.special[i]->LevelIndex < 0)
            return faults.Fail("special[" + std::to_string(i) + "].LevelIndex", "a period must be 0 or more");
    for (size_t i = 0; i < content.regular.size(); ++i)
        if (content.regular[i]->LevelIndex < 0)
            return faults.Fail("regular[" + std::to_string(i) + "].LevelIndex", "must be 0 or more");
    content.single = ReadSingle(root, "single", defaults, faults);
    if (!content.single) return false;
    content.bonus = ReadSingle(root, "bonus", defaults, faults);
    if (!content.bonus) return false;
    content.wide = ReadSingle(root, "wide", defaults, faults);
    if (!content.wide) return false;
    content.alternate = ReadSingle(root, "alternate", defaults, faults);
    return content.alternate != nullptr;
}

bool ReadNumberField(const json& obj, const std::string& where, const char* key, float& out,
                     float minExclusive, Faults& faults)
{
    if (!obj.contains(key)) return faults.Fail(Join(where, key), "missing");
    std::string reason;
    if (!ReadFloat(obj[key], out, reason)) return faults.Fail(Join(where, key), reason);
    if (!(out > minExclusive))
        return faults.Fail(Join(where, key), "must be greater than " + std::to_string(int(minExclusive)));
    return true;
}

bool ReadConfig(const json& root, const TemplateRegistry& templates, LevelContent& content, Faults& faults)
{
    if (!CheckKeys(root, "", {"global", "local", "manager", "prefabs"}, faults)) return false;
    for (const char* key : {"global", "local", "manager", "prefabs"})
        if (!root.contains(key) || !root[key].is_object())
            return faults.Fail(key, "missing or not an object");

    const json& g = root["global"];
    if (!CheckKeys(g, "global", {"m_LargeurBucket", "m_HauteurBucket", "m_RadiusBall", "m_NbrFirstBalls"},
                   faults))
        return false;
    auto global = std::make_shared<LevelGlobalInfoConfig>();
    if (!ReadNumberField(g, "global", "m_LargeurBucket", global->m_LargeurBucket, 0, faults) ||
        !ReadNumberField(g, "global", "m_HauteurBucket", global->m_HauteurBucket, 0, faults) ||
        !ReadNumberField(g, "global", "m_RadiusBall", global->m_RadiusBall, 0, faults))
        return false;
    if (!g.contains("m_NbrFirstBalls")) return faults.Fail("global.m_NbrFirstBalls", "missing");
    std::string reason;
    if (!ReadInt(g["m_NbrFirstBalls"], global->m_NbrFirstBalls, reason))
        return faults.Fail("global.m_NbrFirstBalls", reason);
    if (global->m_NbrFirstBalls < 1) return faults.Fail("global.m_NbrFirstBalls", "must be at least 1");
    content.global = std::move(global);

    const json& l = root["local"];
    if (!CheckKeys(l, "local", {"m_RatioHauteurMultiplicateurBifurcetion", "m_widthPatternWall"}, faults) ||
        !ReadNumberField(l, "local", "m_RatioHauteurMultiplicateurBifurcetion",
                         content.local.m_RatioHauteurMultiplicateurBifurcetion, 0, faults) ||
        !ReadNumberField(l, "local", "m_widthPatternWall", content.local.m_widthPatternWall, 0, faults))
        return false;

    const json& m = root["manager"];
    if (!CheckKeys(m, "manager", {"m_LargeurBucket", "m_widthPatternWall"}, faults) ||
        !ReadNumberField(m, "manager", "m_LargeurBucket", content.managerLargeurBucket, 0, faults) ||
        !ReadNumberField(m, "manager", "m_widthPatternWall", content.managerWidthPatternWall, 0, faults))
        return false;

    const json& p = root["prefabs"];
    auto prefabs = std::make_shared<LevelPrefabConfig>();
    auto fields = prefabs->Fields();
    std::set<std::string> known;
    for (const auto& [name, slot] : fields)
        known.insert(name);
    if (!CheckKeys(p, "prefabs", known, faults)) return false;
    for (const auto& [name, slot] : fields) {
        const std::string where = std::string("prefabs.") + name;
        if (!p.contains(name)) return faults.Fail(where, "missing template");
        if (!p[name].is_string()) return faults.Fail(where, "must be a template name");
        const std::string templateName = p[name].get<std::string>();
        auto it = templates.find(templateName);
        if (it == templates.end() || !it->second)
            return faults.Fail(where, "no template named \"" + templateName + "\"");
        *slot = it->second;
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
    auto ratio = [](float v) { return v >= 0.0f && v <= 1.0f; };
    if (!(d.Width > 0)) return "Width: must be greater than 0";
    if (!(d.HeightByStep > 5))
        return "HeightByStep: must be greater than 5 (the obstacle field keeps 2 units below and 3 above)";
    if (!(d.HeightTopGap >= 0)) return "HeightTopGap: must be 0 or more";
    if (!(d.HeightBottomGap >= 0)) return "HeightBottomGap: must be 0 or more";
    const std::pair<const char*, const std::vector<int>*> lists[] = {
        {"MultiplicatorList", &d.MultiplicatorList},
        {"MysteryMultiplicatorList", &d.MysteryMultiplicatorList},
        {"SubstractorList", &d.SubstractorList},
        {"MysterySubstractorList", &d.MysterySubstractorList},
        {"BreakableWallList", &d.BreakableWallList},
    };
    for (const auto& [name, list] : lists) {
        if (list->empty()) return std::string(name) + ": must hold at least one number";
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i] < 1) return std::string(name) + "[" + std::to_string(i) + "]: must be at least 1";
    }
    const std::pair<const char*, float> ratios[] = {
        {"RatioVerticalWall", d.RatioVerticalWall},
        {"RatioBifurcation", d.RatioBifurcation},
        {"RatioBreakableWall", d.RatioBreakableWall},
        {"RatioVariousBifurcation", d.RatioVariousBifurcation},
        {"RatioPatchinko", d.RatioPatchinko},
        {"RatioObstacle", d.RatioObstacle},
        {"RatioSubstractor", d.RatioSubstractor},
        {"RatioBumper", d.RatioBumper},
        {"RatioTeleporter", d.RatioTeleporter},
        {"RatioOscillate", d.RatioOscillate},
        {"RatioMystery", d.RatioMystery},
    };
    for (const auto& [name, value] : ratios)
        if (!ratio(value)) return std::string(name) + ": must be between 0 and 1";
    if (d.NbrMaxObstacleByLine < 0) return "NbrMaxObstacleByLine: must be 0 or more";
    if (d.NbrMaxSubByStep < 0) return "NbrMaxSubByStep: must be 0 or more";
    if (d.NbrMaxMysteryByStep < 0) return "NbrMaxMysteryByStep: must be 0 or more";
    if (d.NbrStep.Min < 1) return "NbrStep.Min: must be at least 1";
    if (d.NbrStep.Max < d.NbrStep.Min) return "NbrStep.Max: must be at least NbrStep.Min";
    if (d.NbrLine.Min < 0) return "NbrLine.Min: must be 0 or more";
    if (d.NbrLine.Max < d.NbrLine.Min) return "NbrLine.Max: must be at least NbrLine.Min";
    if (d.NbrColumn.Min < 1) return "NbrColumn.Min: must be at least 1";
    if (d.NbrColumn.Max < d.NbrColumn.Min) return "NbrColumn.Max: must be at least NbrColumn.Min";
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
