#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/RemoteRecord.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The publishing SDK: start-up, remote records, the player's cohort, adverts, consent and
/// analytics. Found with engine.GetModule<PublishingSdk>(); absent in bare engine tests.
/// Every callback is called on the main thread, from the frame loop, never from inside the call
/// that passed it.
class PublishingSdk : public EngineModule {
public:
    // --- start-up ---------------------------------------------------------------------------
    /// Raised once, when the SDK has finished initialising (it may never be).
    Event<> OnInitFinished;
    [[nodiscard]] virtual bool IsInitFinished() const = 0;

    // --- remote configuration and cohorts ---------------------------------------------------
    /// The fields the remote configuration sets for the record kind, or none when it has no such
    /// record (always none before init has finished). Each value has the field's declared type.
    [[nodiscard]] virtual std::optional<RemoteRecord> GetRemoteRecord(std::string_view kind) const = 0;
    /// The player's A/B cohort name, empty when none.
    [[nodiscard]] virtual std::string GetCohort() const = 0;
    /// The A/B cohort names offered to the debug panel.
    [[nodiscard]] virtual std::vector<std::string> GetAbCohortNames() const = 0;
    /// Puts the player into a cohort (remembered across runs); empty leaves every cohort.
    virtual void SetPlayerCohort(const std::string& cohort) = 0;

    // --- adverts ----------------------------------------------------------------------------
    [[nodiscard]] virtual bool IsInterstitialAvailable() const = 0;
    /// Shows an interstitial if it can. onComplete is called exactly once, shown or not.
    /// ignoreConditions bypasses the SDK's pacing; placement names the spot ("InGameFS").
    virtual void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions = false,
                                  std::string placement = {}) = 0;
    [[nodiscard]] virtual bool IsRewardedAvailable() const = 0;
    /// Shows a rewarded advert. onComplete(success) is called exactly once; success is true only
    /// when the player earned the reward.
    virtual void ShowRewarded(std::function<void(bool success)> onComplete, std::string placement = {}) = 0;
    /// Shows the banner; onShown receives its height in canvas pixels (0 when there is no banner).
    virtual void ShowBanner(std::function<void(float height)> onShown) = 0;

    // --- consent ----------------------------------------------------------------------------
    /// Whether consent rules apply to this player.
    [[nodiscard]] virtual bool IsConsentApplicable() const = 0;
    virtual void ShowConsentSettings() = 0;
    /// Shows the consent banner when consent applies and the player has not answered it yet.
    virtual void ShowConsentBanner() = 0;

    // --- analytics --------------------------------------------------------------------------
    /// The standard game-started report; `level` is the level number text.
    virtual void SendGameStarted(std::string level, AnalyticsProperties properties = {}) = 0;
    /// The standard game-finished report.
    virtual void SendGameFinished(bool completed, int score, std::string level,
                                  AnalyticsProperties properties = {}) = 0;
    /// A custom event. An empty eventType means none; empty providers means the default back-ends.
    virtual void SendCustomEvent(std::string name, AnalyticsProperties properties = {},
                                 std::string eventType = {},
                                 std::vector<AnalyticsProvider> providers = {}) = 0;

    // --- build facts ------------------------------------------------------------------------
    [[nodiscard]] virtual bool IsChinaBuild() const = 0;
    /// Games this install has reported as started.
    [[nodiscard]] virtual int GetGameCount() const = 0;
    /// The prefix of the settings-store keys the SDK keeps its own state under, or empty when it
    /// keeps none there (a phone SDK has its own storage). Clearing the game's data spares them.
    [[nodiscard]] virtual std::string StoreKeyPrefix() const { return {}; }
};

} // namespace bc
