#include "player/PitStopStartPoint.h"

#include "core/RemoteConfigLoader.h"
#include "gameplay/Ball.h"
#include "gameplay/BallInPlayRef.h"
#include "platform/sdk/PublishingSdk.h"

#include <memory>

namespace bc {

void PitStopStartPoint::ActivateObstacle(Ball& _ball)
{
    if (m_closed) return;
    if (addShown) {
        _onInteracted.Invoke(_ball);
        return;
    }
    const PitStopConfig& config = RemoteConfigLoader::PitStopConfig;
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    const Ref<PitStopStartPoint> self(this);
    // Shared: the SDK keeps copies of its completions.
    auto waiting = std::make_shared<BallInPlayRef>(_ball);
    if (config.UseRV && sdk && sdk->IsRewardedAvailable()) {
        addShown = true;
        sdk->ShowRewarded(
            [self, waiting](bool success) {
                // A declined advert still uses up the offer: the next ball enters without one.
                if (PitStopStartPoint* mouth = self.Get(); mouth && success)
                    mouth->TakeInAfterAdvert(*waiting);
            },
            kPlacement);
    } else if (config.UseFS && sdk && sdk->IsInterstitialAvailable()) {
        addShown = true;
        sdk->ShowInterstitial(
            [self, waiting] {
                if (PitStopStartPoint* mouth = self.Get()) mouth->TakeInAfterAdvert(*waiting);
            },
            true, kPlacement);
    } else if (config.Free) {
        addShown = true;
        _onInteracted.Invoke(_ball);
    }
    // Otherwise nothing opens the pipe and the ball goes on.
}

void PitStopStartPoint::TakeInAfterAdvert(const BallInPlayRef& ball)
{
    if (m_closed) return;
    if (Ball* b = ball.Get()) _onInteracted.Invoke(*b);
}

} // namespace bc
