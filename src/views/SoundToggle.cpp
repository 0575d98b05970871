/*
 * Shows the stored sound setting, taken as on when none is stored, and writes each click back
 * before the sound manager refreshes.
 */
#include "views/SoundToggle.h"

#include "core/SettingsKeys.h"
#include "device/SoundManager.h"

namespace bc {

void SoundToggle::Refresh()
{
    SetIsActive(true);
    ShowState(Prefs().GetInt(SettingsKeys::SwitchSon, 1) == 1);
}

void SoundToggle::OnButtonClicked(bool _IsSelected)
{
    Prefs().SetInt(SettingsKeys::SwitchSon, _IsSelected ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->refreshIsMute();
}

} // namespace bc
