/*
 * Keeps the star total in memory, loads it on first use, and lets the shown total run ahead of the
 * stored one during a level. HoldStar opens that gap, AddStar moves both totals while it lasts,
 * and Store closes it by writing one value. Listeners are told only after the fields are updated.
 */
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
    const bool changed = value != CumulatedStars();
    m_CumulatedStars = value;
    Store(value);
    if (changed) OnStarCollected.Invoke();
}

void StarManager::AddStar(int _Value)
{
    if (!m_Holding) {
        SetCumulatedStars(StoredInt::SaturatingAdd(CumulatedStars(), _Value));
        return;
    }
    // A prize is kept at once; the held stars of the level still wait for its result.
    const int shown = StoredInt::SaturatingAdd(CumulatedStars(), _Value);
    const bool changed = shown != CumulatedStars();
    m_CumulatedStars = shown;
    // With 100 stored and 130 shown, a prize of 10 shows 140 but stores 110.
    m_StoredStars = StoredInt::SaturatingAdd(m_StoredStars, _Value);
    Prefs().SetInt(SettingsKeys::CumulatedStars, m_StoredStars);
    if (changed) OnStarCollected.Invoke();
}

void StarManager::HoldStar(int _Value)
{
    if (!m_Holding) {
        // Taken on the first hold only; a repeat would record the shown total as stored.
        m_StoredStars = CumulatedStars();
        m_Holding = true;
    }
    const bool changed = _Value != CumulatedStars();
    m_CumulatedStars = _Value;
    if (changed) OnStarCollected.Invoke();
}

void StarManager::StoreHeldStars()
{
    if (m_Holding) Store(m_CumulatedStars);
}

void StarManager::Store(int value)
{
    m_Holding = false;
    Prefs().SetInt(SettingsKeys::CumulatedStars, value);
}

} // namespace bc
