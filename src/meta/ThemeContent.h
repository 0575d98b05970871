#pragma once
#include "meta/ThemeData.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// Every theme of the game and the shared decor materials, loaded once at start-up. The materials
/// live as long as the content, so colours set on them last across scene loads.
struct ThemeContent {
    std::vector<std::shared_ptr<const ThemeData>> classic; ///< the classic rotation, in file order
    std::vector<std::shared_ptr<const ThemeData>> zoning;  ///< the rotation of "AB_ZoningTheme"
    std::shared_ptr<const ThemeData> bonus;                ///< the theme of every bonus level
    /// The decor materials the classic rotation recolours, at their starting colours.
    std::shared_ptr<Material> decor1;
    std::shared_ptr<Material> decor2;
    std::shared_ptr<Material> solFinalBucket; ///< carried; nothing recolours it
};

/// A loaded theme content, or the reason there is none.
struct ThemeContentResult {
    std::shared_ptr<const ThemeContent> content;
    /// Empty on success; otherwise names the file and the field, e.g.
    /// "assets/themes.json: classic[2].WallMaterial: must be a colour "#RRGGBB" or "#RRGGBBAA"".
    std::string error;
};

/// Reads themes.json from `assetsDir` and checks every value.
[[nodiscard]] ThemeContentResult LoadThemeContent(const std::filesystem::path& assetsDir);
/// The same from a text; `fileName` is the name used in messages.
[[nodiscard]] ThemeContentResult ParseThemeContent(std::string_view text, const std::string& fileName);

} // namespace bc
