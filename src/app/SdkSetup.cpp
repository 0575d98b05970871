/*
 * Turns the command-line options into the settings of the desktop publishing SDK and registers it
 * with the engine as the PublishingSdk module. The path helpers choose the remote configuration
 * file, from the options or the engine's assets folder, and it travels in those settings along
 * with the ad, consent and analytics choices.
 */
#include "app/SdkSetup.h"

#include "core/CohortNames.h"
#include "core/RemoteConfigRecords.h"
#include "platform/core/Engine.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/sdk/DesktopSdkOverlay.h"

#include <cassert>

namespace bc {

std::filesystem::path ShippedRemoteConfig(const std::filesystem::path& assetsDir)
{
    return assetsDir / "remote" / "live.json";
}

std::filesystem::path RemoteConfigFile(const AppOptions& options, const std::filesystem::path& assetsDir)
{
    // Tested before the general case, or the keyword itself would be returned as a file path.
    if (options.remoteConfigPath == kNoRemoteConfig) return {};
    if (!options.remoteConfigPath.empty()) return options.remoteConfigPath;
    assert(!assetsDir.empty() && "the shipped remote answer lives in the assets folder");
    return ShippedRemoteConfig(assetsDir);
}

void AddPublishingSdk(Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir)
{
    DesktopSdkOptions sdk;
    sdk.initDelay = options.sdkInitDelay;
    sdk.remoteConfigPath = RemoteConfigFile(options, engine.assetsDir);
    sdk.recordKinds = AllRemoteRecordKinds();
    sdk.cohort = options.cohort;
    sdk.cohortNames.assign(CohortNames::All.begin(), CohortNames::All.end());
    // Every text other than these two means Grant.
    sdk.ads = options.adsPolicy == "decline" ? AdsPolicy::Decline
              : options.adsPolicy == "none"  ? AdsPolicy::None
                                             : AdsPolicy::Grant;
    sdk.presentAds = options.presentAds.value_or(!options.headless);
    sdk.consentApplies = options.consentApplies;
    sdk.analyticsFile = dataDir / "analytics.jsonl";
    auto& module = engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, std::move(sdk));
    // Works out the presentAds value again because sdk has been moved from by now; change both
    // places together.
    if (options.presentAds.value_or(!options.headless)) DesktopSdkOverlay::Create(engine, module);
}

} // namespace bc
