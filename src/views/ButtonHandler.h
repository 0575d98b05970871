#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "views/SettingsHandler.h"

namespace bc {

class UIButton;

/// An entry of the settings pop-up that is a button: every click calls OnButtonClicked.
class ButtonHandler : public SettingsHandler {
public:
    /// Taken from the entry's own object at creation.
    Ref<UIButton> m_Button;

    void Initialize() override;
    /// Shown.
    void Refresh() override { SetIsActive(true); }
    virtual void OnButtonClicked() = 0;

private:
    Connection m_click;
};

} // namespace bc
