#include "core/RemoteConfigLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bc {

void RemoteConfigLoader::Awake()
{
    s_isLoaded = false;
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>())
        m_sdkInit = sdk->OnInitFinished.Subscribe([this] { FetchStep(); });
    StartCoroutine(EmergencyDelay());
    gameObject().DontDestroyOnLoad();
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
    StopAllCoroutines();
    // Whichever comes first fetches: the other must not fetch again.
    m_sdkInit.Disconnect();
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    EndGameSpeedConfig = GetItemOrDefault<bc::EndGameSpeedConfig>(sdk);
    InteractiveObstacleConfig = GetItemOrDefault<bc::InteractiveObstacleConfig>(sdk);
    PitStopConfig = GetItemOrDefault<bc::PitStopConfig>(sdk);
    LaunchOpsTests = GetItemOrDefault<bc::LaunchOpsTestsConfig>(sdk);
    PachinkoEndingConfig = GetItemOrDefault<bc::PachinkoEndingConfig>(sdk);
    MysteryPrize = GetItemOrDefault<bc::BreakableMysteryPrize>(sdk);
    DrawerShopConfig = GetItemOrDefault<bc::DrawerShopConfig>(sdk);
    BiggerLevelConfig = GetItemOrDefault<bc::BiggerLevelConfig>(sdk);
    PhysicsSettings = GetItemOrDefault<bc::PhysicsSettings>(sdk);
    s_isLoaded = true;
    OnLoadingFinished.Invoke();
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
