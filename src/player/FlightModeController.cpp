/*
 * Fetches the remote record on the SDK's start-up event or after a delay, and consults it at each
 * requested game start. A start either runs its callback at once or is dropped for the pop-up; the
 * callback is not kept, so the start must be asked for again. The event methods share one sender,
 * which adds the game count.
 */
#include "player/FlightModeController.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/NetworkReachability.h"
#include "player/OfflinePopup.h"

namespace bc {

void FlightModeController::Awake()
{
    // A second copy returns before it subscribes or starts the delayed fetch, so Instance keeps
    // pointing at the first.
    if (FlightModeController* first = Instance.Get(); first && first != this) {
        Log::Error("Two Flight Mode Controllers Present In Scene");
        // Hidden at once: it would otherwise be drawn for the frame before it goes.
        if (GameObject* popUp = _PopUpBlocker.Get()) popUp->SetActive(false);
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>())
        m_sdkInit = sdk->OnInitFinished.Subscribe([this] { OnStartUpFinished(); });
    gameObject().DontDestroyOnLoad();
    StartCoroutine(RefetchLater());
    if (GameObject* popUp = _PopUpBlocker.Get()) popUp->SetActive(false);
}

void FlightModeController::OnDestroy()
{
    m_sdkInit.Disconnect();
}

Task FlightModeController::RefetchLater()
{
    co_await wait(kRefetchDelaySeconds);
    if (!VSCompleted) OnStartUpFinished();
}

void FlightModeController::OnStartUpFinished()
{
    // The first fetch also ends the subscription, so an event arriving after the delayed fetch
    // does not replace the record.
    config = GetItemOrDefault<FlightModeConfig>(engine().GetModule<PublishingSdk>());
    m_sdkInit.Disconnect();
    if (!config->PopUpText.empty())
        if (OfflinePopup* text = _popUpText.Get()) text->m_Text = config->PopUpText;
}

void FlightModeController::TryStartGame(std::function<void()> onStart)
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    const int gameCount = sdk ? sdk->GetGameCount() : 0;
    // Every condition must hold to refuse a start: with AllowedGames at 3, a count of 2 still
    // starts the game offline. Without the SDK the count is 0.
    if (config && config->FlightModeEnabled && gameCount >= config->AllowedGames && config->UsePopUp &&
        !NetworkReachability::IsReachable(engine())) {
        PopUpShown();
        if (GameObject* popUp = _PopUpBlocker.Get()) popUp->SetActive(true);
        return;
    }
    if (onStart) onStart();
}

void FlightModeController::Send(const char* eventName, AnalyticsProperties extra)
{
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    // Without the SDK the event is dropped, not queued.
    if (!sdk) return;
    extra["Game_count"] = sdk->GetGameCount();
    sdk->SendCustomEvent(eventName, std::move(extra), "custom", analyticsProviders);
}

void FlightModeController::PopUpShown()
{
    Send("offline_mode_popup");
}

void FlightModeController::OnVideoAdShown(const std::string& videoName)
{
    Send("fs_fake_shown", {{"Ad_Name", videoName}});
}

void FlightModeController::OnVideoAdFinsihed(const std::string& videoName)
{
    Send("fs_fake_finished", {{"Ad_Name", videoName}});
}

void FlightModeController::PopUpInGameShown()
{
    Send("offline_mode_ingame_popup_on");
}

void FlightModeController::PopUpInGameHidden()
{
    Send("offline_mode_ingame_popup_off");
}

} // namespace bc
