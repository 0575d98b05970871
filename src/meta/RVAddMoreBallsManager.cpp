// Interface placeholder: the offers work replaces this file.
#include "meta/RVAddMoreBallsManager.h"

#include "core/Progression.h"
#include "platform/sdk/PublishingSdk.h"

namespace bc {

bool RVAddMoreBallsManager::CanShow() const
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    return Progression::Level() >= 3 && sdk && sdk->IsRewardedAvailable();
}

void RVAddMoreBallsManager::ShowBeginingAddMoreBalls() {}
void RVAddMoreBallsManager::Hide() {}

} // namespace bc
