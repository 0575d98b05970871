/*
 * Keeps the pop-up's content switched on from the start of a fade in to the end of a fade out, and
 * reports each change through its events.
 */
#include "views/PopUpSettings.h"

namespace bc {

void PopUpSettings::Awake()
{
    View::Awake();
    if (GameObject* content = m_Content.Get()) content->SetActive(m_Visible);
}

void PopUpSettings::Show()
{
    if (GameObject* content = m_Content.Get()) content->SetActive(true);
    View::Show();
    OnShown.Invoke();
}

void PopUpSettings::Hide()
{
    const bool visible = m_Visible;
    View::Hide();
    if (visible) OnHidden.Invoke();
}

void PopUpSettings::Update()
{
    // Read before View::Update, which may end the fade, so only the call in which the fade stops
    // passes the check below.
    const bool fading = m_InTransition;
    View::Update();
    if (!fading || m_InTransition) return;
    if (!m_InOrOut)
        if (GameObject* content = m_Content.Get()) content->SetActive(false);
    OnTransitionEnded.Invoke();
}

} // namespace bc
