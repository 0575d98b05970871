#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace bc {

/// A set of layers (bit n = layer n).
struct LayerMask {
    uint32_t value = 0;

    [[nodiscard]] constexpr bool Contains(int layer) const
    {
        return layer >= 0 && layer < 32 && (value >> layer) & 1u;
    }
    [[nodiscard]] static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    [[nodiscard]] static constexpr LayerMask Nothing() { return {0u}; }
    /// The mask of one layer (0..31); out of range gives the empty mask.
    [[nodiscard]] static constexpr LayerMask Of(int layer)
    {
        return {layer >= 0 && layer < 32 ? 1u << layer : 0u};
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// The game's 32 physics and query layers: fixed numbers with names.
///  0 "Default", 5 "UI", 8 "NoStartArea", 9 "Ball", 10 "ClickPlane", 13 "Ball1", 14 "Ball2", 15 "Ball3".
/// The other numbers have no name but work as layers all the same.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int NoStartArea = 8;
    static constexpr int Ball = 9;
    static constexpr int ClickPlane = 10;
    static constexpr int Ball1 = 13;
    static constexpr int Ball2 = 14;
    static constexpr int Ball3 = 15;

    /// The number of a named layer, or -1 for an unknown name (names are case-sensitive).
    [[nodiscard]] static int NameToLayer(std::string_view name);
    /// The name of a layer, or an empty view for an unnamed or out-of-range number.
    [[nodiscard]] static std::string_view LayerToName(int layer);
    /// The mask of the named layers; unknown names are skipped.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace bc
