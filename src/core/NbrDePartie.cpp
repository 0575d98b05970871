/*
 * Reads and increments the stored number of games, stopping at the integer limit instead of
 * wrapping.
 */
#include "core/NbrDePartie.h"

#include "core/SettingsKeys.h"
#include "core/StoredInt.h"

namespace bc {

int NbrDePartie::Get()
{
    return StoredInt::Read(SettingsKeys::NbrPartie, 0, 0);
}
void NbrDePartie::Add()
{
    Prefs().SetInt(SettingsKeys::NbrPartie, StoredInt::SaturatingAdd(Get(), 1));
}

} // namespace bc
