/*
 * Reads settings themes from JSON files into shared objects. LoadSettingsThemes takes the files in
 * order and hands the text of each to ParseSettingsTheme, which checks the fields and has
 * ReadColor fill both colours. Bad content comes back as a message in the result, and the first
 * failure ends the whole load.
 */
#include "views/SettingsThemeData.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace bc {

namespace {

using Json = nlohmann::json;

/// A colour written as {"r": 0..1, "g": 0..1, "b": 0..1, "a": 0..1} ("a" may be left out).
bool ReadColor(const Json& j, Color& out, std::string& why)
{
    if (!j.is_object()) {
        why = "must be a colour {\"r\", \"g\", \"b\", \"a\"} with channels from 0 to 1";
        return false;
    }
    // Unknown keys are refused so that a misspelt one cannot pass unnoticed: with "alpha" in place
    // of "a", the colour would otherwise load as opaque.
    for (const auto& [channel, value] : j.items())
        if (channel != "r" && channel != "g" && channel != "b" && channel != "a") {
            why = "\"" + channel + "\" is not a colour channel";
            return false;
        }
    float* channels[] = {&out.r, &out.g, &out.b, &out.a};
    const char* names[] = {"r", "g", "b", "a"};
    // Set before the loop, which skips a missing "a" and so leaves the colour opaque.
    out.a = 1;
    for (int i = 0; i < 4; ++i) {
        const auto it = j.find(names[i]);
        if (it == j.end()) {
            if (i == 3) continue;
            why = std::string("channel \"") + names[i] + "\" is missing";
            return false;
        }
        // The type is tested first because get<double> throws on a value that is not a number,
        // such as a string. Both 0 and 1 are accepted.
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1) {
            why = std::string("channel \"") + names[i] + "\" must be a number from 0 to 1";
            return false;
        }
        *channels[i] = it->get<float>();
    }
    return true;
}

} // namespace

SettingsThemesResult ParseSettingsTheme(std::string_view text, const std::string& fileName)
{
    const auto fail = [&fileName](const std::string& field, const std::string& what) {
        return SettingsThemesResult{{}, fileName + ": " + field + ": " + what};
    };
    // Checked on the raw text, before a tree is built from it.
    if (JsonNesting::FirstTooDeep(text))
        return fail("(file)", "nested deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return fail("(file)", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) return fail("(file)", "must be a JSON object");
    for (const auto& [field, value] : root.items())
        if (field != "m_MainColor" && field != "m_SecondaryColor")
            return fail(field, "is not a field of a settings theme");
    auto theme = std::make_shared<SettingsThemeData>();
    // "ThemeData/Blue.json" gives the name "Blue".
    theme->name = std::filesystem::path(fileName).stem().string();
    for (const auto& [field, color] : {std::pair{"m_MainColor", &theme->m_MainColor},
                                       std::pair{"m_SecondaryColor", &theme->m_SecondaryColor}}) {
        const auto it = root.find(field);
        // Both colours are required: a missing one fails the file instead of keeping the white
        // default.
        if (it == root.end()) return fail(field, "missing");
        std::string why;
        if (!ReadColor(*it, *color, why)) return fail(field, why);
    }
    // Success means exactly one theme and an empty error; LoadSettingsThemes relies on this when
    // it takes the front theme.
    return {{std::move(theme)}, {}};
}

SettingsThemesResult LoadSettingsThemes(const std::vector<std::filesystem::path>& files)
{
    SettingsThemesResult all;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return {{}, file.string() + ": cannot be read"};
        std::ostringstream text;
        text << in.rdbuf();
        SettingsThemesResult one = ParseSettingsTheme(text.str(), file.string());
        // The failed result holds no themes, so one bad file also drops those read before it.
        if (!one.error.empty()) return one;
        all.themes.push_back(std::move(one.themes.front()));
    }
    return all;
}

} // namespace bc
