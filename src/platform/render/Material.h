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

} // namespace bc
