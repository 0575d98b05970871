#include "core/NbrDePartie.h"

#include "core/SettingsKeys.h"

namespace bc {

int NbrDePartie::Get()
{
    return Prefs().GetInt(SettingsKeys::NbrPartie, 0);
}
void NbrDePartie::Add()
{
    Prefs().SetInt(SettingsKeys::NbrPartie, Get() + 1);
}

} // namespace bc
