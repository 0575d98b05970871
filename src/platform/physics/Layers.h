#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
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

/// A layer number and the name a project gives it.
struct NamedLayer {
    int layer = 0;
    std::string_view name;
};

/// The 32 physics and query layers. The engine names the two it uses itself, 0 "Default" and 5 "UI"
/// (the interface canvas); a project names its others in a table of its own, which it passes to the
/// look-ups. Numbers without a name work as layers all the same.
class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int UI = 5;

    /// The number of a named layer, from the engine's names, then `project`'s; -1 for an unknown
    /// name (names are case-sensitive).
    [[nodiscard]] static int NameToLayer(std::string_view name, std::span<const NamedLayer> project = {});
    /// The name of a layer, from the engine's names, then `project`'s; an empty view for an unnamed
    /// or out-of-range number.
    [[nodiscard]] static std::string_view LayerToName(int layer, std::span<const NamedLayer> project = {});
    /// The mask of the named layers (looked up as NameToLayer does); unknown names are skipped.
    [[nodiscard]] static LayerMask GetMask(std::initializer_list<std::string_view> names,
                                           std::span<const NamedLayer> project = {});
};

} // namespace bc
