#include "core/StarManager.h"

#include "core/SettingsKeys.h"
#include "core/StoredInt.h"

namespace bc {

int StarManager::CumulatedStars()
{
    if (m_CumulatedStars == -1) m_CumulatedStars = StoredInt::Read(SettingsKeys::CumulatedStars, 0, 0);
    return m_CumulatedStars;
}

void StarManager::SetCumulatedStars(int value)
{
    // Subscribers that read the property during the event still see the old value.
    if (value != CumulatedStars()) OnStarCollected.Invoke();
    m_CumulatedStars = value;
    Prefs().SetInt(SettingsKeys::CumulatedStars, value);
}

void StarManager::AddStar(int _Value)
{
    SetCumulatedStars(StoredInt::SaturatingAdd(CumulatedStars(), _Value));
}

} // namespace bc
