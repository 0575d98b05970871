/*
 * Turns JSON text into a checked pool of translations. LoadLocalizationPool reads the file and
 * hands its text to ParseLocalizationPool, which checks the top level, reads the languages in turn
 * through ReadLanguage and then compares their keys with those of English. The helpers report a
 * problem through a Fault, which ends the parse, so a result carries either a complete pool or a
 * message.
 */
#include "views/LocalizationPool.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace bc {

namespace {

using Json = nlohmann::ordered_json;

// An empty `field` means that no problem was found; callers test `field`, so every fault has to
// fill it.
struct Fault {
    std::string field, what;
};

// An absent flag gives `fallback` without a fault. A value of another type, such as 1 or "true",
// sets the fault and gives `fallback` too.
bool ReadFlag(const Json& entry, const char* name, const std::string& at, bool fallback, Fault& fault)
{
    const auto it = entry.find(name);
    if (it == entry.end()) return fallback;
    if (!it->is_boolean()) fault = {at + "." + name, "must be true or false"};
    return it->is_boolean() ? it->get<bool>() : fallback;
}

/// Reads one language; leaves `fault` set on the first problem.
LocalizationDictionaries ReadLanguage(const Json& entry, const std::string& at, Fault& fault)
{
    LocalizationDictionaries lang;
    if (!entry.is_object()) {
        fault = {at, "must be an object"};
        return lang;
    }
    // Unknown names are refused because a misspelt "isInclude" would otherwise go unnoticed and
    // leave the flag at its default, true.
    for (const auto& [name, value] : entry.items())
        if (name != "language" && name != "isIncluded" && name != "isCompleted" && name != "texts") {
            fault = {at + "." + name, "is not a field of a language"};
            return lang;
        }
    const auto code = entry.find("language");
    if (code == entry.end() || !code->is_string() || code->get<std::string>().empty()) {
        fault = {at + ".language", "must be a language code such as \"EN\""};
        return lang;
    }
    lang.language = code->get<std::string>();
    lang.isIncluded = ReadFlag(entry, "isIncluded", at, true, fault);
    lang.isCompleted = ReadFlag(entry, "isCompleted", at, true, fault);
    if (!fault.field.empty()) return lang;
    const auto texts = entry.find("texts");
    if (texts == entry.end() || !texts->is_object()) {
        fault = {at + ".texts", "must be an object of key: text"};
        return lang;
    }
    // ordered_json keeps the order of the file, so the texts are stored as written there;
    // Localization::GenerateKeyArray lists the first language's keys in this order.
    for (const auto& [key, value] : texts->items()) {
        if (!value.is_string() || value.get<std::string>().empty()) {
            fault = {at + ".texts.\"" + key + "\"", "must be a text that is not empty"};
            return lang;
        }
        lang.dictionaries.push_back({key, value.get<std::string>()});
    }
    return lang;
}

/// Every language must carry exactly the keys of English.
Fault CompareKeys(const LocalizationDictionaries& english, const LocalizationDictionaries& lang,
                  const std::string& at)
{
    // Sets are built for both sides because the check runs in both directions. With EN holding A
    // and B and another language holding A and C, the first pass already reports B as missing; C
    // is reported only once B is there.
    std::set<std::string> have;
    for (const auto& entry : lang.dictionaries)
        have.insert(entry.key);
    std::set<std::string> want;
    for (const auto& entry : english.dictionaries) {
        want.insert(entry.key);
        if (!have.contains(entry.key)) return {at + ".texts", "\"" + entry.key + "\" is missing (EN has it)"};
    }
    for (const auto& entry : lang.dictionaries)
        if (!want.contains(entry.key)) return {at + ".texts", "\"" + entry.key + "\" is not a key of EN"};
    return {};
}

} // namespace

LocalizationPoolResult ParseLocalizationPool(std::string_view text, const std::string& name)
{
    const auto fail = [&name](const std::string& field, const std::string& what) {
        return LocalizationPoolResult{nullptr, name + ": " + field + ": " + what};
    };
    // Tested on the raw text, before the parser builds a tree from it.
    if (JsonNesting::FirstTooDeep(text))
        return fail("(file)", "nested deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels");
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        // A syntax error, or a number no double holds (1e400), which the parser refuses as out of range.
        return fail("(file)", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) return fail("(file)", "must be a JSON object");
    for (const auto& [field, value] : root.items())
        if (field != "languages" && field != "about" && field != "allNone")
            return fail(field, "is not a field of the translations");
    auto pool = std::make_shared<LocalizationPool>();
    if (const auto all = root.find("allNone"); all != root.end()) {
        if (!all->is_boolean()) return fail("allNone", "must be true or false");
        pool->allNone = all->get<bool>();
    }
    const auto languages = root.find("languages");
    if (languages == root.end() || !languages->is_array() || languages->empty())
        return fail("languages", "must be a list of languages");
    std::set<std::string> codes;
    for (size_t i = 0; i < languages->size(); ++i) {
        const std::string at = "languages[" + std::to_string(i) + "]";
        Fault fault;
        LocalizationDictionaries lang = ReadLanguage((*languages)[i], at, fault);
        if (!fault.field.empty()) return fail(fault.field, fault.what);
        // insert gives false in `second` when the code is already in the set. The comparison is
        // exact, so "EN" and "en" count as two languages.
        if (!codes.insert(lang.language).second)
            return fail(at + ".language", "\"" + lang.language + "\" is listed twice");
        pool->localizationDictionaries.push_back(std::move(lang));
    }
    // Points into the pool's vector, which must not grow from here on: a reallocation would leave
    // the pointer dangling during the key checks below.
    const LocalizationDictionaries* english = nullptr;
    for (const auto& lang : pool->localizationDictionaries)
        if (lang.language == "EN") english = &lang;
    if (!english || !english->isIncluded)
        return fail("languages", "must include \"EN\" (every text falls back to English)");
    // English is compared with itself as well, which finds no difference, so it needs no special
    // case.
    for (size_t i = 0; i < pool->localizationDictionaries.size(); ++i) {
        const Fault fault =
            CompareKeys(*english, pool->localizationDictionaries[i], "languages[" + std::to_string(i) + "]");
        if (!fault.field.empty()) return fail(fault.field, fault.what);
    }
    return {std::move(pool), {}};
}

LocalizationPoolResult LoadLocalizationPool(const std::filesystem::path& file)
{
    // The error_code overload does not throw. For a path that does not exist it gives false, and
    // the failed open below reports the problem.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return {nullptr, file.string() + ": is a folder, not a translations file"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot be read"};
    // An empty file leaves this text empty, which the parser then refuses as invalid JSON.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLocalizationPool(text.str(), file.string());
}

} // namespace bc
