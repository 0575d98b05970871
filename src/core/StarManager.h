#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

/// Cumulated stars over all levels; their total unlocks skins.
class StarManager : public SingletonMB<StarManager> {
public:
    /// −1 until read from the store.
    int m_CumulatedStars = -1;
    /// Raised when the cumulated stars change, once the new total is in place: the drawer shop's
    /// unlock check reads it.
    Event<> OnStarCollected;

    int CumulatedStars();
    void SetCumulatedStars(int value);
    void SetStar(int _Value) { SetCumulatedStars(_Value); }
    void AddStar(int _Value);

    /// Sets the cumulated stars for everyone to see but keeps them out of the store until
    /// StoreHeldStars: the stars of a level being played are stored with its result, never before.
    void HoldStar(int _Value);
    /// Stores the held stars, if any.
    void StoreHeldStars();
    [[nodiscard]] bool HasHeldStars() const { return m_Holding; }

private:
    void Store(int value);

    bool m_Holding = false;
    /// The stored value while stars are held.
    int m_StoredStars = 0;
};

} // namespace bc
