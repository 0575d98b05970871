/*
 * Stores the switch state, shows or hides the graphic to match, then tells listeners about real
 * changes.
 */
#include "platform/ui/UIToggle.h"

namespace bc {

void UIToggle::SetIsOn(bool on, bool notify)
{
    const bool changed = on != m_isOn;
    m_isOn = on;
    RefreshGraphic();
    if (changed && notify) onValueChanged.Invoke(on);
}

void UIToggle::RefreshGraphic()
{
    if (GameObject* g = graphic.Get()) g->SetActive(m_isOn);
}

} // namespace bc
