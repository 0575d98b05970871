#pragma once
#include "gameplay/Obstacle.h"

namespace bc {

/// Throws each ball that touches it, once, towards a random point of its target zone.
/// This side sizes the bumper and stores its target zone; the throw comes with its behaviour.
class Bumper : public Obstacle {
public:
    using Obstacle::Init;           // the level builder calls the overload below
    Vec2 m_HauteurGoalMinMax{0, 0}; ///< world y range of the throw target
    Vec2 m_PosXGoalMinMax{0, 0};    ///< world x range of the throw target
    int m_NbrHitted = 10;           ///< throws it still gives
    Ref<GameObject> m_Mysterytext;  ///< shown while a mystery bumper is hidden

    void Init(float m_Largeur, float m_Hauteur, Vec2 _HauteurGoalMinMax, Vec2 _PosXGoalMinMax,
              bool _IsMystery);
};

} // namespace bc
