#pragma once
#include "gameplay/ObstacleVisual.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace bc {

class GameObject;

/// A jelly visual: a margin narrower than its cell, with borders and details that keep their world
/// size whatever the width, and a colour per gate number.
class ObstacleVisual3D : public ObstacleVisual {
public:
    /// The colour of the jelly for one gate number.
    struct MatInfo {
        int Value = 0;
        Color Mat;
    };

    float m_margin = 0.5f;
    std::vector<Ref<GameObject>> m_borders;     ///< keep their world width
    std::vector<Ref<GameObject>> m_keepUniform; ///< keep their world size
    std::vector<MatInfo> m_visualInfo;

    /// Sizes to (size.x − m_margin, size.y) and undoes the stretch on borders and details.
    void Init(Vec2 _size) override;
    /// The jelly takes the colour of the first entry for `_value`; no entry, no change.
    void InitColor(int _value) override;
    [[nodiscard]] Color JellyColor() const { return m_jellyColor; }

private:
    Color m_jellyColor = Color::White();
};

} // namespace bc
