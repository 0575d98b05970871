#pragma once
#include "core/RemoteConfigRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class GameObject;
class OfflinePopup;

/// The offline gate in front of every game start: when the remote record switches it on and enough
/// games were played, a start asked for while the device reaches no network is refused and a
/// blocking pop-up is shown instead. One instance for the whole run; it survives scene loads and a
/// copy brought by a later scene load removes itself.
class FlightModeController : public Component {
public:
    /// Game seconds after creation at which the record is fetched again, in case the SDK's
    /// start-up event came before this controller existed.
    static constexpr double kRefetchDelaySeconds = 3.0;

    /// The blocking pop-up (set in the scene); hidden at creation.
    Ref<GameObject> _PopUpBlocker;
    /// Not read.
    bool ForceDisconnection = true;
    /// Not read.
    std::vector<std::string> _ads;
    /// The single live controller, or none.
    static inline Ref<FlightModeController> Instance;
    /// The pop-up's message.
    Ref<OfflinePopup> _popUpText;
    /// Whether the SDK's start-up was seen; nothing sets it, so the delayed fetch always runs.
    bool VSCompleted = false;
    /// The remote record; none until fetched (every start is let through until then).
    std::optional<FlightModeConfig> config;
    /// Not read.
    std::function<void()> onAdShown;
    std::string lastAdShown;
    /// Back-ends of its events: every provider of the SDK.
    std::vector<AnalyticsProvider> analyticsProviders = AllAnalyticsProviders();

    /// Runs onStart now (the game starts), or withholds it: sends "offline_mode_popup" and shows
    /// the pop-up when the gate is on, the game count has reached AllowedGames, the pop-up is
    /// allowed and no network is reachable.
    void TryStartGame(std::function<void()> onStart);

    // Custom events (type "custom") with "Game_count" = the SDK's count of games played.
    void PopUpShown();
    void OnVideoAdShown(const std::string& videoName);
    void OnVideoAdFinsihed(const std::string& videoName);
    void PopUpInGameShown();
    void PopUpInGameHidden();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnStartUpFinished();
    Task RefetchLater();
    void Send(const char* eventName, AnalyticsProperties extra = {});

    Connection m_sdkInit;
};

} // namespace bc
