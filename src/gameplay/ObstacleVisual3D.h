#pragma once
#include "gameplay/ObstacleVisual.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace bc {

class GameObject;
class Material;
class Renderable;

/// A jelly visual: a margin narrower than its cell, with borders and details that keep their world
/// size whatever the width, and a colour per gate number.
class ObstacleVisual3D : public ObstacleVisual {
public:
    /// The colour of the jelly for one gate number.
    struct MatInfo {
        int Value = 0;
        std::shared_ptr<Material> Mat;
    };

    float m_margin = 0.5f;
    std::vector<Ref<GameObject>> m_borders;     ///< keep their world width
    std::vector<Ref<GameObject>> m_keepUniform; ///< keep their world size
    std::vector<Ref<Renderable>> m_jellyRenderer;
    std::vector<MatInfo> m_visualInfo;

    /// Sizes to (size.x − m_margin, size.y) and undoes the stretch on borders and details.
    void Init(Vec2 _size) override;
    /// The jelly renderers take the material of the first entry for `_value`; no entry, no change.
    void InitColor(int _value) override;
};

} // namespace bc
