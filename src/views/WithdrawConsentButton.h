#pragma once
#include "views/ButtonHandler.h"

namespace bc {

/// The pop-up's privacy entry: there only for a player the consent rules apply to.
class WithdrawConsentButton : public ButtonHandler {
public:
    /// Shown exactly when the publishing SDK says consent rules apply.
    void Refresh() override;
    /// Opens the SDK's consent settings and hides the pop-up.
    void OnButtonClicked() override;
};

} // namespace bc
