/*
 * Colours the background from the index stored by Init, so InitColor has to come after it to use
 * that draw.
 */
#include "gameplay/ObstacleVisual2D.h"

#include "platform/render/ShapeRenderer.h"

namespace bc {

void ObstacleVisual2D::InitColor(int _value)
{
    (void)_value;
    m_backgroundColor = m_color.Evaluate(m_indexColor);
    if (ShapeRenderer* background = m_spriteBackground.Get()) background->SetColor(m_backgroundColor);
}

} // namespace bc
