#pragma once
#include "platform/detail/RemoteRecordReader.h"
#include "platform/detail/StandInAdvert.h"
#include "platform/sdk/PublishingSdk.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class Engine;

/// How adverts end on the desktop: granted (watched to the end), declined (skipped) or never
/// available (no fill).
enum class AdsPolicy { Grant, Decline, None };

struct DesktopSdkOptions {
    /// Real seconds from creation until init finishes; negative = it never does.
    double initDelay = 0.2;
    /// Remote configuration file; empty = no remote records.
    std::filesystem::path remoteConfigPath;
    /// The record kinds the game knows, to check the file against.
    std::vector<RemoteRecordKind> recordKinds;
    /// The player's cohort; empty = the cohort stored by SetPlayerCohort, else none.
    std::string cohort;
    /// The A/B cohort names the game knows, answered by GetAbCohortNames (the debug panel's list).
    std::vector<std::string> cohortNames;
    AdsPolicy ads = AdsPolicy::Grant;
    /// True in a window: adverts show the stand-in and wait for its close control. False
    /// (headless): every advert ends at once as the policy says.
    bool presentAds = false;
    bool consentApplies = false;
    /// Where events are appended as JSON lines; empty = kept in memory only.
    std::filesystem::path analyticsFile;
};

/// The desktop stand-in for the publishing SDK. Callbacks run from its Update (after the
/// components' Update), so never inside the call that passed them.
///
/// Its own lasting state lives in the engine's settings store under keys starting with "sdk.":
/// the cohort chosen with SetPlayerCohort, the count of games started, the consent answer.
class DesktopPublishingSdk : public PublishingSdk {
public:
    /// Real seconds that must pass between two interstitials unless conditions are ignored.
    static constexpr double kInterstitialPacingSeconds = 30.0;
    /// Every key of its own in the settings store starts with it.
    static constexpr const char* kStoreKeyPrefix = "sdk.";
    /// Height of the stand-in banner, canvas pixels.
    static constexpr float kBannerHeight = 150.0f;

    /// Reads the remote configuration now (warnings go to the log). `engine` outlives the SDK.
    DesktopPublishingSdk(Engine& engine, DesktopSdkOptions options);

    // PublishingSdk
    [[nodiscard]] bool IsInitFinished() const override { return m_initFinished; }
    [[nodiscard]] std::optional<RemoteRecord> GetRemoteRecord(std::string_view kind) const override;
    [[nodiscard]] std::string GetCohort() const override { return m_cohort; }
    [[nodiscard]] std::vector<std::string> GetAbCohortNames() const override { return m_options.cohortNames; }
    void SetPlayerCohort(const std::string& cohort) override;
    [[nodiscard]] bool IsInterstitialAvailable() const override;
    void ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions = false,
                          std::string placement = {}) override;
    [[nodiscard]] bool IsRewardedAvailable() const override;
    void ShowRewarded(std::function<void(bool success)> onComplete, std::string placement = {}) override;
    void ShowBanner(std::function<void(float height)> onShown) override;
    [[nodiscard]] bool IsConsentApplicable() const override { return m_options.consentApplies; }
    void ShowConsentSettings() override;
    void ShowConsentBanner() override;
    void SendGameStarted(std::string level, AnalyticsProperties properties = {}) override;
    void SendGameFinished(bool completed, int score, std::string level,
                          AnalyticsProperties properties = {}) override;
    void SendCustomEvent(std::string name, AnalyticsProperties properties = {}, std::string eventType = {},
                         std::vector<AnalyticsProvider> providers = {}) override;
    [[nodiscard]] bool IsChinaBuild() const override { return false; }
    [[nodiscard]] int GetGameCount() const override;
    [[nodiscard]] std::string StoreKeyPrefix() const override { return kStoreKeyPrefix; }

    // EngineModule
    void Update() override;

    // --- what the desktop shows, and what tests read ----------------------------------------
    /// How adverts end from now on (the --ads flag at start; tests switch it between shows).
    void SetAdsPolicy(AdsPolicy policy) { m_options.ads = policy; }
    /// Whether adverts from now on stay on screen until their close control (as in a window).
    void SetPresentAds(bool present) { m_options.presentAds = present; }
    /// Every event sent, in order.
    [[nodiscard]] const std::vector<AnalyticsEvent>& Events() const { return m_events; }
    /// One line per show request.
    struct AdvertRecord {
        StandInAdvert::Kind kind;
        std::string placement;
        bool ignoreConditions = false;
        bool shown = false;   ///< false when refused (no fill, pacing, another advert on screen)
        bool success = false; ///< rewarded: the reward was earned
    };
    [[nodiscard]] const std::vector<AdvertRecord>& Adverts() const { return m_adverts; }
    /// The stand-in advert on screen (windowed only).
    [[nodiscard]] StandInAdvert& advert() { return m_advert; }
    [[nodiscard]] bool BannerVisible() const { return m_bannerVisible; }
    [[nodiscard]] bool ConsentScreenVisible() const { return m_consentScreenVisible; }
    [[nodiscard]] bool ConsentBannerVisible() const { return m_consentBannerVisible; }
    /// The consent screen's close control.
    void CloseConsentScreen() { m_consentScreenVisible = false; }
    /// The consent banner's answer: hides it for good on this install.
    void AnswerConsentBanner();

    /// The remote configuration file given at creation (empty when none).
    [[nodiscard]] const std::filesystem::path& remoteConfigPath() const { return m_options.remoteConfigPath; }
    /// Reads the remote configuration file again (warnings go to the log). When the file as a whole
    /// cannot be used (unreadable, not JSON...) the records read before stay and the reason is
    /// returned; otherwise the new records replace them and "" is returned.
    [[nodiscard]] std::string ReloadRemoteConfig();

    /// The JSON line written for an event (no newline).
    [[nodiscard]] static std::string ToJsonLine(const AnalyticsEvent& event, const std::string& wallClock);

private:
    void Record(AnalyticsEvent event);
    void Later(std::function<void()> fn) { m_pending.push_back(std::move(fn)); }
    [[nodiscard]] double Now() const;

    Engine& m_engine;
    DesktopSdkOptions m_options;
    RemoteRecordReader::Records m_records;
    std::string m_cohort;
    double m_createdAt = 0;
    bool m_initFinished = false;
    std::vector<std::function<void()>> m_pending;
    std::optional<double> m_lastInterstitialAt;
    StandInAdvert m_advert;
    std::vector<AdvertRecord> m_adverts;
    bool m_bannerVisible = false;
    bool m_consentScreenVisible = false;
    bool m_consentBannerVisible = false;
    std::vector<AnalyticsEvent> m_events;
    bool m_analyticsFileFailed = false;
};

} // namespace bc
