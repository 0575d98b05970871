#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The two colours of the settings pop-up: its panel (main) and its rows (secondary).
struct SettingsThemeData {
    std::string name; ///< the asset's file name, without its extension
    Color m_MainColor = Color::White();
    Color m_SecondaryColor = Color::White();
};

/// Every settings theme of the resource folder "ThemeData", or the reason there is none.
struct SettingsThemesResult {
    std::vector<std::shared_ptr<const SettingsThemeData>> themes; ///< by file name
    /// Empty on success; otherwise names the file and the field.
    std::string error;
};

/// The resource folder of the settings themes.
inline constexpr const char* kSettingsThemeFolder = "ThemeData";
/// Reads the assets in the given order (none is no error: the colours then keep their template's).
[[nodiscard]] SettingsThemesResult LoadSettingsThemes(const std::vector<std::filesystem::path>& files);
/// One asset from its text; `fileName` is the name used in messages.
[[nodiscard]] SettingsThemesResult ParseSettingsTheme(std::string_view text, const std::string& fileName);

/// The settings themes loaded at start-up, for the colour components of every scene.
class SettingsThemeModule : public EngineModule {
public:
    explicit SettingsThemeModule(std::vector<std::shared_ptr<const SettingsThemeData>> themes)
        : m_themes(std::move(themes))
    {
    }
    [[nodiscard]] const std::vector<std::shared_ptr<const SettingsThemeData>>& Themes() const
    {
        return m_themes;
    }

private:
    std::vector<std::shared_ptr<const SettingsThemeData>> m_themes;
};

} // namespace bc
