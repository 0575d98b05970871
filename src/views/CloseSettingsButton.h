#pragma once
#include "views/ButtonHandler.h"

namespace bc {

/// The pop-up's close button.
class CloseSettingsButton : public ButtonHandler {
public:
    /// Hides the pop-up it is on.
    void OnButtonClicked() override;
};

} // namespace bc
