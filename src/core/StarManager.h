#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

/// Cumulated stars over all levels; their total unlocks skins.
class StarManager : public SingletonMB<StarManager> {
public:
    /// −1 until read from the store.
    int m_CumulatedStars = -1;
    /// Raised when the cumulated stars change, before the new value is stored.
    Event<> OnStarCollected;

    int CumulatedStars();
    void SetCumulatedStars(int value);
    void SetStar(int _Value) { SetCumulatedStars(_Value); }
    void AddStar(int _Value);
};

} // namespace bc
