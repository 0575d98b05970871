#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// A wall stretched between two points: a body and a round cap at each end.
class PatternWall : public Component {
public:
    Ref<GameObject> m_N1;     ///< cap at the start
    Ref<GameObject> m_NCorps; ///< body, one unit long along its up direction
    Ref<GameObject> m_N3;     ///< cap at the end

    /// Places the wall at the start point, points it at the end point and stretches the body to
    /// the distance between them; `m_Largeur` is the thickness (world units).
    void Init(Vec3 m_PositionStart, Vec3 m_PositionEnd, float m_Largeur);
};

} // namespace bc
