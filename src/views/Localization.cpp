#include "views/Localization.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceFactsModule.h"
#include "views/LocalizationModule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace bc {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

void Localization::Awake()
{
    // One per engine: a copy left by another engine (a benchmark keeps one alive) is not ours.
    if (!instance.Get() || &instance.Get()->engine() != &engine()) {
        instance = Ref<Localization>(this);
    } else if (instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    if (!actualPool)
        if (const auto* module = engine().GetModule<LocalizationModule>()) actualPool = module->Pool();
    Init();
    gameObject().DontDestroyOnLoad();
}

void Localization::Init()
{
    const auto* module = engine().GetModule<LocalizationModule>();
    const auto* device = engine().GetModule<DeviceFactsModule>();
    // A language asked for on the command line wins in every build; the editor's one only in
    // debug builds, so a forgotten setting never reaches players.
    if (module && !module->ForcedLanguage().empty())
        language = module->ForcedLanguage();
    else if (device && device->facts.debugBuild && !forcedLanguage.empty())
        language = forcedLanguage;
    else
        language = device ? CodeForSystemLanguage(device->facts.systemLanguage, device->facts.systemCountry)
                          : CodeForSystemLanguage("en");
    TryToFindAPropperDeviceLanguage();
}

void Localization::SetLanguage(std::string code)
{
    language = std::move(code);
    TryToFindAPropperDeviceLanguage();
}

bool Localization::SelectLanguage()
{
    // A language that cannot be chosen leaves no earlier choice behind: the fallback below then
    // moves every text, not only some, to English.
    languageIndex = -1;
    const auto& dictionaries = actualPool->localizationDictionaries;
    for (size_t i = 0; i < dictionaries.size(); ++i)
        if (dictionaries[i].language == language && dictionaries[i].isIncluded) {
            languageIndex = static_cast<int>(i);
            return true;
        }
    return false;
}

void Localization::TryToFindAPropperDeviceLanguage()
{
    if (!actualPool) {
        Log::Warning("NO LOCALIZATION POOL FOUND");
        return;
    }
    if (SelectLanguage()) return;
    if (language == "EN") {
        Log::Warning("ENGLISH NOT FOUND IN THE LOCALIZATION POOL");
        return;
    }
    language = "EN";
    if (!SelectLanguage()) Log::Warning("ENGLISH NOT FOUND IN THE LOCALIZATION POOL");
}

std::string Localization::GetTranslation(std::string_view key)
{
    if (languageIndex == -1 || !forcedLanguage.empty()) Init();
    // No language could be chosen (no pool, or one without English): nothing to show.
    if (!actualPool || languageIndex < 0) return {};
    for (const auto& entry :
         actualPool->localizationDictionaries[static_cast<size_t>(languageIndex)].dictionaries)
        if (entry.key == key) return entry.value;
    Log::Warning("Key " + std::string(key) + " NOT founded");
    return {};
}

std::string Localization::GetTranslation(std::string_view key, std::string_view code)
{
    if (!actualPool) return {};
    const auto& dictionaries = actualPool->localizationDictionaries;
    const auto find = [&dictionaries](std::string_view c) {
        return std::find_if(dictionaries.begin(), dictionaries.end(),
                            [c](const LocalizationDictionaries& d) { return d.language == c; });
    };
    auto it = find(code);
    std::string used(code);
    if (it == dictionaries.end()) {
        Log::Warning("Language " + used + " not founded switch to English");
        it = find("EN");
        used = "EN";
        if (it == dictionaries.end()) {
            Log::Warning("English not found");
            return {};
        }
    }
    for (const auto& entry : it->dictionaries)
        if (entry.key == key) return entry.value;
    Log::Warning("Key " + std::string(key) + " not founded for language " + used);
    return {};
}

Localization* Localization::FindInstance()
{
    if (Localization* found = instance.Get()) return found;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (Localization* found = engine->FindObjectOfType<Localization>()) instance = Ref<Localization>(found);
    return instance.Get();
}

void Localization::GenerateKeyArray()
{
    if (!actualPool || actualPool->localizationDictionaries.empty()) return;
    const auto& first = actualPool->localizationDictionaries.front().dictionaries;
    if (first.empty()) return;
    dictionnaryKeys.clear();
    for (const auto& entry : first)
        dictionnaryKeys.push_back(entry.key);
}

std::string Localization::CodeForSystemLanguage(std::string_view systemLanguage,
                                                std::string_view regionOrScript)
{
    const std::string lang = Lower(systemLanguage);
    if (lang == "zh") {
        // Traditional characters: by script, or by the places that write them.
        const std::string region = Lower(regionOrScript);
        const bool traditional = region == "hant" || region == "tw" || region == "hk" || region == "mo";
        return traditional ? "ZH-TW" : "ZH-CN";
    }
    // "iw" and "in" are the old codes some systems still report for Hebrew and Indonesian.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kCodes{{
        {"ar", "AR"},
        {"fr", "FR"},
        {"de", "DE"},
        {"he", "HE"},
        {"iw", "HE"},
        {"id", "ID"},
        {"in", "ID"},
        {"it", "IT"},
        {"ja", "JA"},
        {"ko", "KO"},
        {"pt", "PT"},
        {"ru", "RU"},
        {"es", "ES"},
        {"th", "TH"},
    }};
    for (const auto& [iso, code] : kCodes)
        if (lang == iso) return std::string(code);
    return "EN";
}

} // namespace bc
