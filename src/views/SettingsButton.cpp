/*
 * Ties the button to a settings pop-up when it wakes, so a click only has to show it; without a
 * pop-up, a click does nothing.
 */
#include "views/SettingsButton.h"

#include "platform/core/GameObject.h"
#include "views/PopUpSettings.h"

namespace bc {

void SettingsButton::Awake()
{
    ButtonHandler::Awake();
    if (PopUpSettings* existing = engine().FindObjectOfType<PopUpSettings>()) {
        // Built by another settings button: this one opens the same pop-up.
        m_PopUpSettings = existing;
        return;
    }
    if (!m_SettingsCanvasPrefab) return;
    GameObject& canvas = engine().Instantiation(m_SettingsCanvasPrefab);
    m_PopUpSettings = canvas.GetComponentInChildren<PopUpSettings>(true);
    // A newly built pop-up is told to hide straight away, so that it waits for a click.
    if (PopUpSettings* popUp = m_PopUpSettings.Get()) popUp->Hide();
}

void SettingsButton::OnButtonClicked()
{
    if (PopUpSettings* popUp = m_PopUpSettings.Get()) popUp->Show();
}

} // namespace bc
