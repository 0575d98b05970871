#include "content/SdkSetup.h"

#include "core/RemoteConfigRecords.h"
#include "platform/DesktopPublishingSdk.h"
#include "platform/Engine.h"

namespace bc {

void AddPublishingSdk(Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir)
{
    DesktopSdkOptions sdk;
    sdk.initDelay = options.sdkInitDelay;
    sdk.remoteConfigPath = options.remoteConfigPath;
    sdk.recordKinds = AllRemoteRecordKinds();
    sdk.cohort = options.cohort;
    sdk.ads = options.adsPolicy == "decline" ? AdsPolicy::Decline
              : options.adsPolicy == "none"  ? AdsPolicy::None
                                             : AdsPolicy::Grant;
    // The stand-in advert is not drawn on the canvas yet, and one nobody can see or close would
    // stall the game: until it is, windowed runs end adverts at once by the policy, as headless ones do.
    sdk.presentAds = false;
    sdk.consentApplies = options.consentApplies;
    sdk.analyticsFile = dataDir / "analytics.jsonl";
    engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, std::move(sdk));
}

} // namespace bc
