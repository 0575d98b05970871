#pragma once

namespace bc {

/// The two kinds of skins. Their names are part of the storage keys ("Equiped_Ball").
enum class ItemType { Ball = 0, Cup = 1 };

/// "Ball" or "Cup".
[[nodiscard]] constexpr const char* ItemTypeName(ItemType type)
{
    return type == ItemType::Cup ? "Cup" : "Ball";
}

} // namespace bc
