/*
 * Fetches the remote records on whichever comes first: the SDK's event, the check at the first
 * frame, or the time limit. These paths lead to FetchStep, which cancels the remaining waits,
 * fills the static records, marks them loaded and notifies listeners. A new loader first retires
 * older ones, so that they no longer fetch.
 */
#include "core/RemoteConfigLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bc {

void RemoteConfigLoader::Awake()
{
    for (RemoteConfigLoader* older : engine().FindObjectsOfType<RemoteConfigLoader>())
        if (older != this) older->Retire();
    s_isLoaded = false;
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>())
        m_sdkInit = sdk->OnInitFinished.Subscribe([this] { FetchStep(); });
    StartCoroutine(EmergencyDelay());
    gameObject().DontDestroyOnLoad();
}

void RemoteConfigLoader::Start()
{
    // Covers an SDK that finished before Awake subscribed; the s_isLoaded test avoids a second
    // fetch if the event arrived in between.
    if (const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
        sdk && sdk->IsInitFinished() && !s_isLoaded)
        FetchStep();
}

void RemoteConfigLoader::Retire()
{
    OnUnloading();
    StopAllCoroutines();
    engine().Destroy(gameObject());
}

void RemoteConfigLoader::OnDestroy()
{
    OnUnloading();
}

void RemoteConfigLoader::OnUnloading()
{
    m_sdkInit.Disconnect();
}

Task RemoteConfigLoader::EmergencyDelay()
{
    co_await waitRealtime(kEmergencyDelaySeconds);
    // The SDK has not answered: go on with whatever it has now.
    m_sdkInit.Disconnect();
    FetchStep();
}

void RemoteConfigLoader::FetchStep()
{
    // When the time limit led here, this stops the very coroutine that is calling, so
    // EmergencyDelay has nothing after its FetchStep call.
    StopAllCoroutines();
    // Whichever comes first fetches: the other must not fetch again.
    m_sdkInit.Disconnect();
    ReadRecords(engine().GetModule<PublishingSdk>());
    // Set after the records and before the event, so listeners find both ready.
    s_isLoaded = true;
    OnLoadingFinished.Invoke();
}

void RemoteConfigLoader::ReadRecords(const PublishingSdk* sdk)
{
    // The bc:: prefix is needed because the static member of the same name hides the type inside
    // the class.
    EndGameSpeedConfig = GetItemOrDefault<bc::EndGameSpeedConfig>(sdk);
    InteractiveObstacleConfig = GetItemOrDefault<bc::InteractiveObstacleConfig>(sdk);
    PitStopConfig = GetItemOrDefault<bc::PitStopConfig>(sdk);
    LaunchOpsTests = GetItemOrDefault<bc::LaunchOpsTestsConfig>(sdk);
    PachinkoEndingConfig = GetItemOrDefault<bc::PachinkoEndingConfig>(sdk);
    MysteryPrize = GetItemOrDefault<bc::BreakableMysteryPrize>(sdk);
    DrawerShopConfig = GetItemOrDefault<bc::DrawerShopConfig>(sdk);
    BiggerLevelConfig = GetItemOrDefault<bc::BiggerLevelConfig>(sdk);
    PhysicsSettings = GetItemOrDefault<bc::PhysicsSettings>(sdk);
}

void RemoteConfigLoader::ResetStatics()
{
    s_isLoaded = false;
    GeneralConfig = {};
    EndGameSpeedConfig = {};
    InteractiveObstacleConfig = {};
    PitStopConfig = {};
    LaunchOpsTests = {};
    PachinkoEndingConfig = {};
    MysteryPrize = {};
    DrawerShopConfig = {};
    BiggerLevelConfig = {};
    PhysicsSettings = {};
}

} // namespace bc
