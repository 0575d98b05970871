/*
 * Keeps the coin balance cached in memory and written through to the settings store, beside a
 * stored running total of coins earned.
 */
#include "core/MoneyManager.h"

#include "core/SettingsKeys.h"
#include "core/StoredInt.h"

namespace bc {

int MoneyManager::Money()
{
    if (m_Money == -1) m_Money = StoredInt::Read(SettingsKeys::Money, 0, 0);
    return m_Money;
}

void MoneyManager::SetMoneyValue(int value)
{
    m_Money = value;
    Prefs().SetInt(SettingsKeys::Money, value);
}

int MoneyManager::CumulatedMoney()
{
    return StoredInt::Read(SettingsKeys::TotalMoney, 0, 0);
}
void MoneyManager::SetCumulatedMoney(int value)
{
    Prefs().SetInt(SettingsKeys::TotalMoney, value);
}

void MoneyManager::SetMoney(int _Value, bool _IsDisplay, bool _SaveCumulatedMoney)
{
    // The total must be updated before the balance is overwritten, since it needs the old one:
    // going from 30 to 50 adds 20, going from 50 to 10 adds nothing.
    if (_SaveCumulatedMoney && Money() < _Value)
        SetCumulatedMoney(StoredInt::SaturatingAdd(CumulatedMoney(), _Value - Money()));
    SetMoneyValue(_Value);
    OnMoneyChanged.Invoke(Money());
    if (_IsDisplay) OnDisplayMoneyChanged.Invoke(Money());
}

std::string MoneyManager::GetMoneySymbol()
{
    return "<sprite=\"coin\" index=0 color=FFCC00 >";
}

} // namespace bc
