/*
 * Turns themes.json into a complete ThemeContent or a single error line, never a partly filled
 * result. LoadThemeContent reads the bytes, and ParseThemeContent checks nesting, parses, then
 * walks the tree through the Read helpers. Each helper receives the path of its value, so a fault
 * deep inside surfaces as "m_ThemeList[1].WallMaterial: missing". The first fault ends the walk by
 * throwing, and the parser's own exceptions are caught separately, around the parse alone.
 */
#include "meta/ThemeContent.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

namespace bc {

namespace {

using json = nlohmann::json;

/// A fault of the file, thrown as "<field>: <reason>" and caught once at the top.
struct Fault {
    std::string field;
    std::string reason;
};

// Never returns, so callers may use the checked value straight after the test.
[[noreturn]] void Fail(const std::string& field, const std::string& reason)
{
    throw Fault{field, reason};
}

std::string Join(const std::string& where, const std::string& field)
{
    // Top-level fields have an empty parent and so get no leading dot.
    return where.empty() ? field : where + "." + field;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: tolower is undefined for negative values, which a plain char may hold for
    // non-ASCII bytes.
    const char l = char(std::tolower(static_cast<unsigned char>(c)));
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

/// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(const std::string& s)
{
    // Both lengths leave an even number of digits after the '#', so the pairwise read below stays
    // inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Alpha starts at 1, which is what the six-digit form keeps.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The reference points into the parsed tree, so it is valid only while the root lives.
const json& Field(const json& object, const std::string& where, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end()) Fail(Join(where, key), "missing");
    return *it;
}

Color ReadColor(const json& v, const std::string& field)
{
    std::optional<Color> c;
    // The type is tested before get, here and in the other readers, because a mismatch would throw
    // a json exception and the walk's handler catches only Fault.
    if (v.is_string()) c = ParseHexColor(v.get<std::string>());
    if (!c) Fail(field, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *c;
}

/// Keys in increasing time from 0 to 1: [[0, "#RRGGBB"], [1, "#RRGGBB"]].
ColorGradient ReadGradient(const json& v, const std::string& field)
{
    if (!v.is_array() || v.empty()) Fail(field, "must be a list of [time, colour] keys");
    ColorGradient g;
    for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = field + "[" + std::to_string(i) + "]";
        const json& key = v[i];
        if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            Fail(at, "must be [time, colour] with a time from 0 to 1");
        const float t = key[0].get<float>();
        // Phrased as a negated range so that a NaN would be refused too.
        if (!(t >= 0 && t <= 1)) Fail(at, "time must be from 0 to 1");
        // Equal neighbouring times pass; only a step back is refused. Times 0, 0.5, 0.5, 1 are
        // accepted, while 0, 0.6, 0.5 fails at index 2.
        if (!g.keys.empty() && t < g.keys.back().time) Fail(at, "times must not decrease");
        // The colour is read under the key's own path, so a bad one is reported with its index.
        g.keys.push_back({t, ReadColor(key[1], at)});
    }
    return g;
}

void RefuseUnknown(const json& object, const std::string& where, std::initializer_list<const char*> known)
{
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) Fail(Join(where, key), "unknown field");
    }
}

std::shared_ptr<Material> ReadMaterial(const json& object, const std::string& where, const char* key,
                                       const std::string& themeName)
{
    return Material::Create(ReadColor(Field(object, where, key), Join(where, key)), themeName + "." + key);
}

std::shared_ptr<const ThemeData> ReadTheme(const json& v, const std::string& where)
{
    if (!v.is_object()) Fail(where, "must be an object");
    // Comes before the reads, so a misspelled key is reported as written and not as the correct
    // one missing.
    RefuseUnknown(v, where,
                  {"name", "m_ColorIndestructible", "m_ColorBackground", "m_ColorDecorLevel", "m_ColorBumper",
                   "WallMaterial", "DecorFondMaterial", "PinMaterial", "SpinningBladeMaterial",
                   "BackgroundMaterial"});
    auto theme = std::make_shared<ThemeData>();
    const json& name = Field(v, where, "name");
    if (!name.is_string() || name.get<std::string>().empty()) Fail(Join(where, "name"), "must be a name");
    // Must be set before the materials are read, since each takes it as a prefix: theme "Sea"
    // gives "Sea.WallMaterial".
    theme->name = name.get<std::string>();
    theme->m_ColorIndestructible =
        ReadColor(Field(v, where, "m_ColorIndestructible"), Join(where, "m_ColorIndestructible"));
    theme->m_ColorBackground =
        ReadColor(Field(v, where, "m_ColorBackground"), Join(where, "m_ColorBackground"));
    theme->m_ColorDecorLevel =
        ReadColor(Field(v, where, "m_ColorDecorLevel"), Join(where, "m_ColorDecorLevel"));
    theme->m_ColorBumper = ReadGradient(Field(v, where, "m_ColorBumper"), Join(where, "m_ColorBumper"));
    theme->WallMaterial = ReadMaterial(v, where, "WallMaterial", theme->name);
    theme->DecorFondMaterial = ReadMaterial(v, where, "DecorFondMaterial", theme->name);
    theme->PinMaterial = ReadMaterial(v, where, "PinMaterial", theme->name);
    theme->SpinningBladeMaterial = ReadMaterial(v, where, "SpinningBladeMaterial", theme->name);
    theme->BackgroundMaterial = ReadMaterial(v, where, "BackgroundMaterial", theme->name);
    return theme;
}

std::vector<std::shared_ptr<const ThemeData>> ReadThemeList(const json& root, const char* key)
{
    const json& list = Field(root, "", key);
    // The rotations take an index modulo their length: an empty list has no theme to give.
    if (!list.is_array() || list.empty()) Fail(key, "must be a list of at least one theme");
    std::vector<std::shared_ptr<const ThemeData>> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadTheme(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
    return out;
}

} // namespace

ThemeContentResult ParseThemeContent(std::string_view text, const std::string& fileName)
{
    // Works on the raw text, so input nested too deeply is turned away before a tree is built from
    // it.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text))
        return {nullptr, fileName + ": (file): nested deeper than " + std::to_string(JsonNesting::kMaxDepth) +
                             " levels (at byte " + std::to_string(*tooDeep) + ")"};
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // A syntax error, or a number no double holds (1e400), which the parser refuses as out of range.
        return {nullptr, fileName + ": (file): not valid JSON: " + e.what()};
    }
    try {
        if (!root.is_object()) Fail("(file)", "must be an object");
        RefuseUnknown(root, "",
                      {"m_MatDecor1", "m_MatDecor2", "m_MatSolFinalBucket", "m_ThemeList",
                       "m_zoningThemeList", "m_ThemeBonusLevel"});
        // Held locally until every field has been read; a fault on the way releases it and the
        // caller gets a null content with the message.
        auto content = std::make_shared<ThemeContent>();
        content->decor1 =
            Material::Create(ReadColor(Field(root, "", "m_MatDecor1"), "m_MatDecor1"), "MatDecor1");
        content->decor2 =
            Material::Create(ReadColor(Field(root, "", "m_MatDecor2"), "m_MatDecor2"), "MatDecor2");
        content->solFinalBucket = Material::Create(
            ReadColor(Field(root, "", "m_MatSolFinalBucket"), "m_MatSolFinalBucket"), "MatSolFinalBucket");
        content->classic = ReadThemeList(root, "m_ThemeList");
        content->zoning = ReadThemeList(root, "m_zoningThemeList");
        content->bonus = ReadTheme(Field(root, "", "m_ThemeBonusLevel"), "m_ThemeBonusLevel");
        return {std::move(content), {}};
    } catch (const Fault& f) {
        return {nullptr, fileName + ": " + f.field + ": " + f.reason};
    }
}

ThemeContentResult LoadThemeContent(const std::filesystem::path& assetsDir)
{
    // A path ending in a separator has an empty filename, so the parent's is used: both
    // "data/assets" and "data/assets/" show as "assets".
    const std::filesystem::path shown =
        assetsDir.filename().empty() ? assetsDir.parent_path().filename() : assetsDir.filename();
    const std::string name = (shown / "themes.json").string();
    const std::filesystem::path path = assetsDir / "themes.json";
    std::error_code ec;
    // Tested first because some platforms let a stream open a folder and fail only on reading.
    // With the error code, a failed query yields false instead of throwing, and the open below
    // reports the problem.
    if (std::filesystem::is_directory(path, ec)) return {nullptr, name + ": is a folder, not a JSON file"};
    // Binary keeps line endings untranslated, so the byte offset in a nesting error matches the
    // file on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, name + ": cannot be read from " + path.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseThemeContent(text.str(), name);
}

} // namespace bc
