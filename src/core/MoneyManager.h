#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

#include <string>

namespace bc {

/// The player's coins.
class MoneyManager : public SingletonMB<MoneyManager> {
public:
    Event<int> OnDisplayMoneyChanged;
    Event<int> OnMoneyChanged;
    /// −1 until read from the store.
    int m_Money = -1;

    int Money();
    void SetMoneyValue(int value);
    /// Coins ever earned.
    int CumulatedMoney();
    void SetCumulatedMoney(int value);
    void SetMoney(int _Value, bool _IsDisplay, bool _SaveCumulatedMoney);
    /// The text sprite tag appended to every coin amount shown.
    static std::string GetMoneySymbol();
};

} // namespace bc
