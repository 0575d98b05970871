#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "views/SettingsHandler.h"

namespace bc {

class UIToggle;

/// An entry of the settings pop-up that is an on/off switch: every change calls OnButtonClicked
/// with the new state.
class ToggleHandler : public SettingsHandler {
public:
    /// Taken from the entry's own object at creation.
    Ref<UIToggle> m_Toggle;

    void Initialize() override;
    /// Shown.
    void Refresh() override { SetIsActive(true); }
    virtual void OnButtonClicked(bool _IsSelected) = 0;

protected:
    /// Shows a stored state on the switch without counting it as the player's change.
    void ShowState(bool on);

private:
    Connection m_change;
};

} // namespace bc
