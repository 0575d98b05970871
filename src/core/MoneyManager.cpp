#include "core/MoneyManager.h"

#include "core/SettingsKeys.h"

namespace bc {

int MoneyManager::Money()
{
    if (m_Money == -1) m_Money = Prefs().GetInt(SettingsKeys::Money, 0);
    return m_Money;
}

void MoneyManager::SetMoneyValue(int value)
{
    m_Money = value;
    Prefs().SetInt(SettingsKeys::Money, value);
}

int MoneyManager::CumulatedMoney()
{
    return Prefs().GetInt(SettingsKeys::TotalMoney, 0);
}
void MoneyManager::SetCumulatedMoney(int value)
{
    Prefs().SetInt(SettingsKeys::TotalMoney, value);
}

void MoneyManager::SetMoney(int _Value, bool _IsDisplay, bool _SaveCumulatedMoney)
{
    if (_SaveCumulatedMoney && Money() < _Value) SetCumulatedMoney(CumulatedMoney() + (_Value - Money()));
    SetMoneyValue(_Value);
    OnMoneyChanged.Invoke(Money());
    if (_IsDisplay) OnDisplayMoneyChanged.Invoke(Money());
}

std::string MoneyManager::GetMoneySymbol()
{
    return "<sprite=\"coin\" index=0 color=FFCC00 >";
}

} // namespace bc
