#include "gameplay/Bumper.h"

#include "platform/core/GameObject.h"

namespace bc {

void Bumper::Init(float m_Largeur, float m_Hauteur, Vec2 _HauteurGoalMinMax, Vec2 _PosXGoalMinMax,
                  bool _IsMystery)
{
    Obstacle::Init(m_Largeur, m_Hauteur, nullptr, _IsMystery);
    m_HauteurGoalMinMax = _HauteurGoalMinMax;
    m_PosXGoalMinMax = _PosXGoalMinMax;
    if (GameObject* label = m_Mysterytext.Get()) label->SetActive(_IsMystery);
}

} // namespace bc
