#include "gameplay/ObstacleVisual2D.h"

namespace bc {

void ObstacleVisual2D::InitColor(int _value)
{
    (void)_value;
    m_backgroundColor = m_color.Evaluate(m_indexColor);
}

} // namespace bc
