#pragma once
#include <string>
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

} // namespace bc
