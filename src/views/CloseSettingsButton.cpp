/*
 * Finds the settings pop-up through the button's parents and hides it, if there is one.
 */
#include "views/CloseSettingsButton.h"

#include "platform/core/GameObject.h"
#include "views/PopUpSettings.h"

namespace bc {

void CloseSettingsButton::OnButtonClicked()
{
    if (PopUpSettings* popUp = gameObject().GetComponentInParent<PopUpSettings>()) popUp->Hide();
}

} // namespace bc
