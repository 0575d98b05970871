#pragma once
#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace bc {

/// A surface look: for this game, a colour. Renderers hold materials through shared pointers, so one
/// material recolours every renderer that uses it.
class Material {
public:
    explicit Material(Color c = Color::White(), std::string materialName = {})
        : color(c), name(std::move(materialName))
    {
    }

    [[nodiscard]] static std::shared_ptr<Material> Create(Color c, std::string materialName = {})
    {
        return std::make_shared<Material>(c, std::move(materialName));
    }

    Color color;
    std::string name;

    [[nodiscard]] Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};

/// `c` mixed towards opaque black by `amount` (0..1): red, green and blue scaled by 1 − amount,
/// alpha moved that share of the way to 1. Half of it is the shade of a colour.
[[nodiscard]] constexpr Color TowardsOpaqueBlack(Color c, float amount)
{
    const float keep = 1 - amount;
    return {c.r * keep, c.g * keep, c.b * keep, c.a + (1 - c.a) * amount};
}

} // namespace bc
