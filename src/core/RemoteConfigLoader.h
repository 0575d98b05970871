#pragma once
#include "core/RemoteConfigRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// Start-up scene component: waits for the publishing SDK to finish initialising (at most
/// kEmergencyDelaySeconds of real time), fetches every remote record into the static fields below,
/// then raises OnLoadingFinished. Its object survives scene loads.
///
/// Loading the start-up scene again (the debug tools do) makes a new loader: it takes over from
/// the one kept from before, which goes at once, so one loader is ever alive. An SDK that has
/// already finished will not say so again: the new loader then fetches at its first frame.
class RemoteConfigLoader : public Component {
public:
    /// Real seconds after creation at which the records are fetched even without the SDK's word.
    static constexpr double kEmergencyDelaySeconds = 3.0;

    /// Raised each time the records have been fetched.
    static inline Event<> OnLoadingFinished;
    /// True once the records have been fetched; false again whenever a loader is created.
    [[nodiscard]] static bool IsLoaded() { return s_isLoaded; }

    // The records, with their constructor defaults until fetched. Replaced wholesale by a fetch.
    /// Never fetched: keeps its defaults.
    static inline bc::GeneralConfig GeneralConfig;
    static inline bc::EndGameSpeedConfig EndGameSpeedConfig;
    static inline bc::InteractiveObstacleConfig InteractiveObstacleConfig;
    static inline bc::PitStopConfig PitStopConfig;
    static inline bc::LaunchOpsTestsConfig LaunchOpsTests;
    static inline bc::PachinkoEndingConfig PachinkoEndingConfig;
    static inline bc::BreakableMysteryPrize MysteryPrize;
    static inline bc::DrawerShopConfig DrawerShopConfig;
    static inline bc::BiggerLevelConfig BiggerLevelConfig;
    static inline bc::PhysicsSettings PhysicsSettings;

    /// Stops listening to the SDK's init-finished event.
    void OnUnloading();

    /// Replaces every fetched record by what the SDK answers now (or the defaults), without
    /// touching IsLoaded or raising OnLoadingFinished.
    static void ReadRecords(const PublishingSdk* sdk);

    /// Every record back to its defaults and IsLoaded false, as at process start (tests, and a
    /// full restart from the debug tools).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Stops waiting and goes (another loader took over).
    void Retire();
    void FetchStep();
    Task EmergencyDelay();

    static inline bool s_isLoaded = false;
    Connection m_sdkInit;
};

} // namespace bc
