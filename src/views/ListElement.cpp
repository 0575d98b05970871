/*
 * Gathers the settings entries below a list row once, in Awake, and tests them each time the row
 * is enabled: a row without an active entry switches its own object straight off again.
 */
#include "views/ListElement.h"

#include "platform/core/GameObject.h"
#include "views/SettingsHandler.h"

namespace bc {

void ListElement::Awake()
{
    std::vector<SettingsHandler*> found;
    gameObject().GetComponentsInChildren(found, true);
    m_Handlers.clear();
    for (SettingsHandler* handler : found)
        m_Handlers.emplace_back(handler);
}

bool ListElement::HasActiveHandler() const
{
    for (const Ref<SettingsHandler>& handler : m_Handlers)
        if (const SettingsHandler* h = handler.Get(); h && h->IsActive()) return true;
    return false;
}

void ListElement::OnEnable()
{
    if (!HasActiveHandler()) gameObject().SetActive(false);
}

} // namespace bc
