/*
 * Requests the banner and relays its reported height to OnBannerShow.
 */
#include "views/BannerManager.h"

#include "platform/sdk/PublishingSdk.h"

#include <functional>

namespace bc {

void BannerManager::Start()
{
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) return;
    // Holding a Ref lets a late callback do nothing once the manager is gone.
    Ref<BannerManager> self(this);
    std::function<void(float)> shown = [self](float height) {
        if (BannerManager* banner = self.Get()) banner->OnBannerShow.Invoke(height);
    };
    sdk->ShowBanner(std::move(shown));
}

} // namespace bc
