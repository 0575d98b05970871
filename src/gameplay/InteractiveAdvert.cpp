/*
 * Chooses between an interstitial and a rewarded advert for locked obstacles and passes the
 * outcome to the caller's callback. IsNeeded and Show apply the same preference, interstitial
 * first when UseFS allows it, so what was found available is normally what gets shown.
 */
#include "gameplay/InteractiveAdvert.h"

#include "core/RemoteConfigLoader.h"
#include "gameplay/Deletable.h"
#include "gameplay/Movable.h"
#include "platform/core/Engine.h"
#include "platform/sdk/PublishingSdk.h"

namespace bc {

namespace {
const InteractiveObstacleConfig& Record()
{
    return RemoteConfigLoader::InteractiveObstacleConfig;
}
} // namespace

bool InteractiveAdvert::IsNeeded(const Engine& engine, bool useAdFor)
{
    if (!useAdFor) return false;
    const PublishingSdk* sdk = engine.GetModule<PublishingSdk>();
    if (!sdk) return false;
    // With neither kind available this is false, and a Movable then stays fixed instead of
    // offering an advert that cannot run.
    return (Record().UseFS && sdk->IsInterstitialAvailable()) || sdk->IsRewardedAvailable();
}

void InteractiveAdvert::Show(Engine& engine, const char* fsPlacement, const char* rvPlacement,
                             std::function<void(bool)> onEnd)
{
    PublishingSdk* sdk = engine.GetModule<PublishingSdk>();
    if (!sdk) {
        onEnd(false);
        return;
    }
    if (Record().UseFS && sdk->IsInterstitialAvailable()) {
        // Closing an interstitial carries no result, so it counts as unlocked.
        sdk->ShowInterstitial([end = std::move(onEnd)] { end(true); }, true, fsPlacement);
        return;
    }
    sdk->ShowRewarded(std::move(onEnd), rvPlacement);
}

void InteractiveAdvert::UnlockStepIfOneForAll(Engine& engine, int step)
{
    // Without the one-for-all setting only the obstacle that asked is unlocked, by its own code.
    if (!Record().OneAdToUnlockAll) return;
    for (Deletable* d : engine.FindObjectsOfType<Deletable>())
        d->UnlockAd(step);
    for (Movable* m : engine.FindObjectsOfType<Movable>())
        m->UnlockAd(step);
}

} // namespace bc
