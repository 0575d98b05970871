#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class ListSubElement;

/// One entry of the settings pop-up: set up once at creation (Initialize), brought up to date each
/// time it is enabled (Refresh), and shown or hidden through its list entry (IsActive).
class SettingsHandler : public Component {
public:
    /// The entry's list object; found among the object and its parents when first needed.
    Ref<ListSubElement> m_SubElement;
    bool m_IsActive = true;

    [[nodiscard]] ListSubElement* SubElement() const { return m_SubElement.Get(); }
    [[nodiscard]] bool IsActive() const { return m_IsActive; }
    /// Stores the flag and shows or hides the entry's ListSubElement object; without one, says so
    /// in the log and hides nothing.
    void SetIsActive(bool active);

    virtual void Initialize() {}
    virtual void Refresh() {}

protected:
    void Awake() override { Initialize(); }
    void OnEnable() override { Refresh(); }
};

} // namespace bc
