/*
 * Translates between layer names and numbers by scanning the engine's own table and then the
 * caller's, and builds masks out of such look-ups.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace bc {

namespace {
constexpr std::array<NamedLayer, 2> kEngineNames{{
    {Layers::Default, "Default"},
    {Layers::UI, "UI"},
}};
} // namespace

int Layers::NameToLayer(std::string_view name, std::span<const NamedLayer> project)
{
    // The engine's table goes first, so a project entry that reuses "UI" still resolves to 5.
    for (std::span<const NamedLayer> names : {std::span<const NamedLayer>(kEngineNames), project})
        for (const auto& [layer, n] : names)
            if (n == name) return layer;
    return -1;
}

std::string_view Layers::LayerToName(int layer, std::span<const NamedLayer> project)
{
    for (std::span<const NamedLayer> names : {std::span<const NamedLayer>(kEngineNames), project})
        for (const auto& [l, n] : names)
            if (l == layer) return n;
    return {};
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names, std::span<const NamedLayer> project)
{
    LayerMask mask;
    // An unknown name gives -1, which Of turns into an empty mask.
    for (std::string_view n : names)
        mask = mask | LayerMask::Of(NameToLayer(n, project));
    return mask;
}

} // namespace bc
