/*
 * Shows or hides a settings entry by switching its list object, which is looked up on first use
 * and then kept.
 */
#include "views/SettingsHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "views/ListSubElement.h"

namespace bc {

void SettingsHandler::SetIsActive(bool active)
{
    // Stored before the lookup, so IsActive gives the requested value even when there is no list
    // object.
    m_IsActive = active;
    if (!m_SubElement.Get()) m_SubElement = gameObject().GetComponentInParent<ListSubElement>();
    ListSubElement* entry = m_SubElement.Get();
    if (!entry) {
        Log::Info("A settingsHandler requires a listSubElement to use IsActive");
        return;
    }
    if (entry->gameObject().activeSelf() != active) entry->gameObject().SetActive(active);
}

} // namespace bc
