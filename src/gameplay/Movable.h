#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Ref.h"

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
