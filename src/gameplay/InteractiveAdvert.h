#pragma once
#include <functional>

namespace bc {

class Engine;

/// The advert that unlocks the movable and deletable obstacles, as both use it.
namespace InteractiveAdvert {

/// Whether acting on an obstacle needs an advert first: never when `useAdFor` (the record's
/// UseAdForMovable or UseAdForDeletable) is off; otherwise when an interstitial is preferred
/// (UseFS) and available, or a rewarded advert is available.
[[nodiscard]] bool IsNeeded(const Engine& engine, bool useAdFor);

/// Shows the interstitial `fsPlacement` (pacing ignored) when UseFS holds and one is available,
/// else the rewarded advert `rvPlacement`. `onEnd(unlocked)` runs once, from a later frame:
/// unlocked when the interstitial closed or the reward was earned. Without an SDK it runs at once
/// with false.
void Show(Engine& engine, const char* fsPlacement, const char* rvPlacement, std::function<void(bool)> onEnd);

/// After an advert for step `step`: when OneAdToUnlockAll holds, every movable and deletable
/// obstacle of that step needs no more advert.
void UnlockStepIfOneForAll(Engine& engine, int step);

} // namespace InteractiveAdvert

} // namespace bc
