#include "platform/physics/Layers.h"

#include <array>
#include <utility>

namespace bc {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 8> kNames{{
    {Layers::Default, "Default"},
    {Layers::UI, "UI"},
    {Layers::NoStartArea, "NoStartArea"},
    {Layers::Ball, "Ball"},
    {Layers::ClickPlane, "ClickPlane"},
    {Layers::Ball1, "Ball1"},
    {Layers::Ball2, "Ball2"},
    {Layers::Ball3, "Ball3"},
}};
} // namespace

int Layers::NameToLayer(std::string_view name)
{
    for (const auto& [layer, n] : kNames)
        if (n == name) return layer;
    return -1;
}

std::string_view Layers::LayerToName(int layer)
{
    for (const auto& [l, n] : kNames)
        if (l == layer) return n;
    return {};
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names)
{
    LayerMask mask;
    for (std::string_view n : names)
        mask = mask | LayerMask::Of(NameToLayer(n));
    return mask;
}

} // namespace bc
