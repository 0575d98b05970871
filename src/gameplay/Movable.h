#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

/// A gate the player may drag sideways before releasing the balls of its step.
class Movable : public Component {
public:
    int m_Step = 0;
    bool m_CanBeMoved = true;
    float m_posXMax = 0;
    Template m_patternWall; ///< side-wall template (a pattern wall)
    Template m_dotLine;     ///< guide line across the level
    Ref<GameObject> m_dotLineInstance;

    void SetStep(int step) { m_Step = step; }
    /// Sets the travel limit, narrows the obstacle to 4 units, builds its side walls and its guide
    /// line at the scene's top.
    void Init(Vec2& _size, float _posMax);
};

} // namespace bc
