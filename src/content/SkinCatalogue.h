#pragma once
#include "meta/Item.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// A loaded skin catalogue, or the reason there is none.
struct SkinCatalogueResult {
    /// In catalogue order.
    std::vector<ItemPtr> items;
    /// Empty on success; otherwise names the file and the field, e.g.
    /// "assets/skins.json: items[3].Look.colors: the pattern "planet" needs 3 colours".
    std::string error;
};

/// Reads the skin catalogue (assets/skins.json) and builds every item: its picture, its icon and
/// its template. Checks every field, that IDs are unique, that each category has a default item,
/// and that every item has a price: an Order from 0, distinct among the locked items of a category.
[[nodiscard]] SkinCatalogueResult LoadSkinCatalogue(const std::filesystem::path& file);
/// The same from a text; `fileName` is the name used in messages.
[[nodiscard]] SkinCatalogueResult ParseSkinCatalogue(std::string_view text, const std::string& fileName);

} // namespace bc
