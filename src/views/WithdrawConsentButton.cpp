/*
 * Looks the publishing SDK up afresh on each call: without that module the button is deactivated,
 * and a click then only hides the enclosing pop-up, if there is one.
 */
#include "views/WithdrawConsentButton.h"

#include "platform/core/Engine.h"
#include "platform/sdk/PublishingSdk.h"
#include "views/PopUpSettings.h"

namespace bc {

void WithdrawConsentButton::Refresh()
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    SetIsActive(sdk && sdk->IsConsentApplicable());
}

void WithdrawConsentButton::OnButtonClicked()
{
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>()) sdk->ShowConsentSettings();
    if (PopUpSettings* popUp = gameObject().GetComponentInParent<PopUpSettings>()) popUp->Hide();
}

} // namespace bc
