#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// One translated text.
struct SerializableDictionnary {
    std::string key;
    std::string value;
};

/// The texts of one language.
struct LocalizationDictionaries {
    /// "EN", "FR", "ZH-CN", ...
    std::string language;
    /// Carried from the content, not read.
    bool isCompleted = true;
    /// The language may be chosen for the device.
    bool isIncluded = true;
    std::vector<SerializableDictionnary> dictionaries;
};

/// Every language's texts, loaded from assets/translations.json.
struct LocalizationPool {
    /// Carried from the content, not read.
    bool allNone = false;
    std::vector<LocalizationDictionaries> localizationDictionaries;
};

/// A loaded pool, or the reason there is none.
struct LocalizationPoolResult {
    std::shared_ptr<const LocalizationPool> pool;
    /// Empty on success; otherwise names the file and the field, e.g.
    /// "assets/translations.json: languages[2].texts: \"Menu.Play\" is missing (EN has it)".
    std::string error;
};

/// Reads translations.json: `{"languages": [{"language": "EN", "isIncluded": true, "isCompleted":
/// true, "texts": {"Generic.Level": "Level", ...}}, ...]}`. Codes are unique, an included "EN"
/// exists, and every language has exactly EN's keys, each with a text that is not empty, so no
/// screen can show a missing text in one language only.
[[nodiscard]] LocalizationPoolResult LoadLocalizationPool(const std::filesystem::path& file);
/// The same from a text; `name` is the file name used in messages.
[[nodiscard]] LocalizationPoolResult ParseLocalizationPool(std::string_view text, const std::string& name);

} // namespace bc
