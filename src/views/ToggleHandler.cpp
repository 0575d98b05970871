/*
 * Links a settings entry to its UIToggle: player changes reach OnButtonClicked through a
 * subscription, while ShowState writes a stored state back without notifying.
 */
#include "views/ToggleHandler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIToggle.h"

namespace bc {

void ToggleHandler::Initialize()
{
    m_Toggle = gameObject().GetComponent<UIToggle>();
    if (UIToggle* toggle = m_Toggle.Get())
        m_change = toggle->onValueChanged.Subscribe([this](bool on) { OnButtonClicked(on); });
}

void ToggleHandler::ShowState(bool on)
{
    if (UIToggle* toggle = m_Toggle.Get()) toggle->SetIsOn(on, false);
}

} // namespace bc
