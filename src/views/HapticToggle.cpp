/*
 * Mirrors the stored vibration setting in the switch, taking a missing one as on, and stores a
 * click before telling the haptics to refresh.
 */
#include "views/HapticToggle.h"

#include "core/SettingsKeys.h"
#include "device/HapticManager.h"

namespace bc {

void HapticToggle::Refresh()
{
    SetIsActive(true);
    ShowState(Prefs().GetInt(SettingsKeys::SwitchVibrate, 1) == 1);
}

void HapticToggle::OnButtonClicked(bool _IsSelected)
{
    Prefs().SetInt(SettingsKeys::SwitchVibrate, _IsSelected ? 1 : 0);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->refreshIsMute();
}

} // namespace bc
