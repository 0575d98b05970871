#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bc {

/// An on/off interface switch: a click flips it; `graphic` (a check mark, say) is shown while on.
class UIToggle : public Component {
public:
    bool interactable = true;
    /// Shown while on, hidden while off (optional).
    Ref<GameObject> graphic;
    Event<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return m_isOn; }
    /// Changes the state; raises onValueChanged when it changed and notify is set.
    void SetIsOn(bool on, bool notify = true);
    void Toggle() { SetIsOn(!m_isOn); }

protected:
    void Awake() override { RefreshGraphic(); }

private:
    void RefreshGraphic();
    bool m_isOn = true;
};

} // namespace bc
