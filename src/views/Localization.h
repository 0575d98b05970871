#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "views/LocalizationPool.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The interface texts in the player's language: picks a language code from the device's system
/// language (or the forced one), falls back to English, and answers translation requests by key.
/// One instance for the whole run; it survives scene loads and a later copy removes itself.
class Localization : public Component {
public:
    /// The live instance, or none.
    static inline Ref<Localization> instance;

    /// The translations; taken from the loaded content at creation when not set before.
    std::shared_ptr<const LocalizationPool> actualPool;
    /// The keys of the first language, in order (GenerateKeyArray).
    std::vector<std::string> dictionnaryKeys;

    [[nodiscard]] const std::string& Language() const { return language; }
    /// Used instead of the device language (debug builds, or `--language`).
    [[nodiscard]] const std::string& ForcedLanguage() const { return forcedLanguage; }
    void SetForcedLanguage(std::string code) { forcedLanguage = std::move(code); }

    void Init();
    void SetLanguage(std::string code);
    /// The text of a key in the current language; empty (and logged) when missing.
    [[nodiscard]] std::string GetTranslation(std::string_view key);
    /// The text of a key in a given language (English when that language is missing).
    [[nodiscard]] std::string GetTranslation(std::string_view key, std::string_view code);
    [[nodiscard]] static bool NeedRTLEditor(std::string_view code) { return code == "HE"; }
    /// `instance`, or the first Localization of the loaded scenes.
    [[nodiscard]] static Localization* FindInstance();
    void GenerateKeyArray();

    /// The language code of a system language ("fr", "zh", ...) with its country or script
    /// ("TW", "Hant", may be empty); "EN" for any language without texts.
    [[nodiscard]] static std::string CodeForSystemLanguage(std::string_view language,
                                                           std::string_view regionOrScript = {});

protected:
    void Awake() override;

private:
    void TryToFindAPropperDeviceLanguage();
    [[nodiscard]] bool SelectLanguage();

    std::string language = "EN";
    int languageIndex = -1;
    std::string forcedLanguage;
};

} // namespace bc
