/*
 * Plays the publishing SDK's part on the desktop: it finishes start-up after a delay, serves
 * remote records from a file, settles advert requests by policy and logs analytics events.
 * Callers' completions go through Later into a queue that Update drains, so a request returns
 * before its completion runs. Advert requests and events are also kept in memory in the order they
 * came. The cohort, the count of games started and the consent answer live in the engine's
 * settings store and so carry over to later runs.
 */
#include "platform/sdk/DesktopPublishingSdk.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <system_error>

namespace bc {

namespace {
// The SDK's own lasting state, kept apart from the game's keys (all start with kStoreKeyPrefix).
constexpr const char* kCohortKey = "sdk.cohort";
constexpr const char* kGamesStartedKey = "sdk.gamesStarted";
constexpr const char* kConsentAnsweredKey = "sdk.consentAnswered";

std::string WallClockNow()
{
    using namespace std::chrono;
    // One clock reading feeds both the seconds and the milliseconds, so the two parts cannot
    // disagree across a second's edge.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[96];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms));
    return buf;
}
} // namespace

DesktopPublishingSdk::DesktopPublishingSdk(Engine& engine, DesktopSdkOptions options)
    : m_engine(engine), m_options(std::move(options))
{
    m_createdAt = Now();
    if (!m_options.remoteConfigPath.empty())
        m_records = RemoteRecordReader::ReadFile(m_options.remoteConfigPath, m_options.recordKinds);
    // A cohort from the options wins over the stored one and is not written to the store.
    m_cohort = !m_options.cohort.empty() ? m_options.cohort : m_engine.settings().GetString(kCohortKey);
}

double DesktopPublishingSdk::Now() const
{
    return m_engine.time().realtimeSinceStartup();
}

void DesktopPublishingSdk::Update()
{
    // The small tolerance keeps floating-point error in the subtraction from delaying the event by
    // a frame. A delay of 0 finishes on the first Update.
    if (!m_initFinished && m_options.initDelay >= 0 && Now() - m_createdAt + 1e-9 >= m_options.initDelay) {
        // Set before the event is raised, so a handler can already read remote records, and the
        // event cannot be raised twice.
        m_initFinished = true;
        OnInitFinished.Invoke();
    }
    m_advert.Tick(m_engine.time().unscaledDeltaTime());
    // Completions queued by a completion run next frame, so one handler cannot starve the loop.
    std::vector<std::function<void()>> due;
    // Swapping empties the queue before the loop, so a completion that calls Later does not grow
    // the vector being walked. Requests made by init handlers above are already queued and
    // complete in this same Update.
    due.swap(m_pending);
    for (auto& fn : due)
        if (fn) fn(); // a caller may pass no completion
}

std::optional<RemoteRecord> DesktopPublishingSdk::GetRemoteRecord(std::string_view kind) const
{
    // Like a real SDK, it has fetched nothing before its start-up is over.
    if (!m_initFinished) return std::nullopt;
    auto it = m_records.find(kind);
    if (it == m_records.end()) return std::nullopt;
    return it->second;
}

std::string DesktopPublishingSdk::ReloadRemoteConfig()
{
    if (m_options.remoteConfigPath.empty()) return {};
    std::string error;
    // Read into a local first, so a failed read leaves the current records whole.
    RemoteRecordReader::Records records =
        RemoteRecordReader::ReadFile(m_options.remoteConfigPath, m_options.recordKinds, &error);
    if (error.empty()) m_records = std::move(records);
    return error;
}

void DesktopPublishingSdk::SetPlayerCohort(const std::string& cohort)
{
    m_cohort = cohort;
    // Leaving every cohort removes the key rather than storing an empty text. A cohort set in the
    // options still takes over at the next start.
    if (cohort.empty())
        m_engine.settings().DeleteKey(kCohortKey);
    else
        m_engine.settings().SetString(kCohortKey, cohort);
}

// --- adverts ---------------------------------------------------------------------------------

bool DesktopPublishingSdk::IsInterstitialAvailable() const
{
    return m_options.ads != AdsPolicy::None && !m_advert.IsOpen();
}

bool DesktopPublishingSdk::IsRewardedAvailable() const
{
    return m_options.ads != AdsPolicy::None && !m_advert.IsOpen();
}

void DesktopPublishingSdk::ShowInterstitial(std::function<void()> onComplete, bool ignoreConditions,
                                            std::string placement)
{
    AdvertRecord rec{StandInAdvert::Kind::Interstitial, placement, ignoreConditions};
    // The gap is measured from the last interstitial that was shown; refused requests do not move
    // it. After one at 10 s, a request at 25 s is refused (15 < 30) and one at 40 s passes. A show
    // that ignores conditions restarts the gap too.
    const bool paced = !ignoreConditions && m_lastInterstitialAt &&
                       Now() - *m_lastInterstitialAt < kInterstitialPacingSeconds;
    // A Decline policy still counts as shown; None, or an advert already open, does not.
    rec.shown = IsInterstitialAvailable() && !paced;
    m_adverts.push_back(rec);
    if (!rec.shown) {
        Later(std::move(onComplete));
        return;
    }
    m_lastInterstitialAt = Now();
    // Without a window, or when adverts are declined, nothing opens and the completion is queued
    // at once.
    if (m_options.presentAds && m_options.ads == AdsPolicy::Grant) {
        m_advert.Open(StandInAdvert::Kind::Interstitial, std::move(placement),
                      [this, cb = std::move(onComplete)](bool) mutable { Later(std::move(cb)); });
        return;
    }
    Later(std::move(onComplete));
}

// Refused and declined requests both end in false, but a declined one stays recorded as shown.
// With a window the result waits for the advert to end; without one the reward is granted straight
// away.
void DesktopPublishingSdk::ShowRewarded(std::function<void(bool success)> onComplete, std::string placement)
{
    AdvertRecord rec{StandInAdvert::Kind::Rewarded, placement};
    rec.shown = IsRewardedAvailable();
    // The place the new record is about to take. The advert's callback keeps this index, not a
    // reference, because later requests may grow m_adverts and move its elements.
    const size_t index = m_adverts.size();
    if (!rec.shown || m_options.ads == AdsPolicy::Decline) {
        m_adverts.push_back(rec);
        Later([cb = std::move(onComplete)] {
            if (cb) cb(false);
        });
        return;
    }
    if (m_options.presentAds) {
        m_adverts.push_back(rec);
        m_advert.Open(StandInAdvert::Kind::Rewarded, std::move(placement),
                      [this, index, cb = std::move(onComplete)](bool watched) mutable {
                          // The record was stored before the result was known, so its success is
                          // filled in here.
                          m_adverts[index].success = watched;
                          Later([cb = std::move(cb), watched] {
                              if (cb) cb(watched);
                          });
                      });
        return;
    }
    rec.success = true;
    m_adverts.push_back(rec);
    Later([cb = std::move(onComplete)] {
        if (cb) cb(true);
    });
}

void DesktopPublishingSdk::ShowBanner(std::function<void(float height)> onShown)
{
    // Under the None policy this also hides a banner shown earlier, and the caller receives height
    // 0.
    m_bannerVisible = m_options.ads != AdsPolicy::None;
    const float height = m_bannerVisible ? kBannerHeight : 0.0f;
    Later([cb = std::move(onShown), height] {
        if (cb) cb(height);
    });
}

// --- consent ---------------------------------------------------------------------------------

void DesktopPublishingSdk::ShowConsentSettings()
{
    m_consentScreenVisible = true;
}

void DesktopPublishingSdk::ShowConsentBanner()
{
    // Any stored answer counts, whatever its value, because the test is for the key alone.
    if (m_options.consentApplies && !m_engine.settings().HasKey(kConsentAnsweredKey))
        m_consentBannerVisible = true;
}

void DesktopPublishingSdk::AnswerConsentBanner()
{
    m_consentBannerVisible = false;
    m_engine.settings().SetInt(kConsentAnsweredKey, 1);
}

// --- analytics -------------------------------------------------------------------------------

int DesktopPublishingSdk::GetGameCount() const
{
    return m_engine.settings().GetInt(kGamesStartedKey, 0);
}

void DesktopPublishingSdk::SendGameStarted(std::string level, AnalyticsProperties properties)
{
    // The count goes up before the event is recorded, so it includes this game even if the
    // analytics file cannot be written.
    m_engine.settings().SetInt(kGamesStartedKey, GetGameCount() + 1);
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::GameStarted;
    e.name = AnalyticsEventKindName(e.kind);
    e.level = std::move(level);
    e.properties = std::move(properties);
    Record(std::move(e));
}

void DesktopPublishingSdk::SendGameFinished(bool completed, int score, std::string level,
                                            AnalyticsProperties properties)
{
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::GameFinished;
    e.name = AnalyticsEventKindName(e.kind);
    e.level = std::move(level);
    e.score = score;
    e.completed = completed;
    e.properties = std::move(properties);
    Record(std::move(e));
}

void DesktopPublishingSdk::SendCustomEvent(std::string name, AnalyticsProperties properties,
                                           std::string eventType, std::vector<AnalyticsProvider> providers)
{
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Custom;
    e.name = std::move(name);
    e.properties = std::move(properties);
    e.eventType = std::move(eventType);
    e.providers = std::move(providers);
    Record(std::move(e));
}

void DesktopPublishingSdk::Record(AnalyticsEvent event)
{
    // Resolved before writing, so the file and the kept event list the same back-ends.
    if (event.providers.empty()) event.providers = AllAnalyticsProviders();
    event.realTime = Now();
    if (!m_options.analyticsFile.empty() && !m_analyticsFileFailed) {
        // Opened per event: a kill loses at most the line being written.
        std::ofstream out(m_options.analyticsFile, std::ios::app | std::ios::binary);
        if (out) out << ToJsonLine(event, WallClockNow()) << '\n';
        // Flushing pushes the buffered line out now, so a write error shows in the stream state
        // tested next.
        out.flush();
        if (!out) {
            // One failure stops file writing for the rest of this object's life, so the warning
            // appears once and not for each event.
            m_analyticsFileFailed = true;
            Log::Warning("cannot write analytics events to " + m_options.analyticsFile.string() +
                         "; they are kept in memory only");
        }
    }
    // Moved last, since the JSON line above still reads the event.
    m_events.push_back(std::move(event));
}

std::string DesktopPublishingSdk::ToJsonLine(const AnalyticsEvent& event, const std::string& wallClock)
{
    using nlohmann::ordered_json;
    // The ordered type keeps keys as inserted, so the fields come out in the order set here. A
    // default-constructed value is null, which marks an absent level, score, completion or type.
    ordered_json j;
    j["time"] = wallClock;
    j["name"] = event.name;
    j["kind"] = AnalyticsEventKindName(event.kind);
    j["level"] = event.level.empty() ? ordered_json() : ordered_json(event.level);
    j["score"] = event.score ? ordered_json(*event.score) : ordered_json();
    j["completed"] = event.completed ? ordered_json(*event.completed) : ordered_json();
    ordered_json props = ordered_json::object();
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    for (const auto& property : event.properties) {
        const auto& key = property.first;
        // Visiting keeps each value's own type: the int 3 is written as 3 and the string "3" as
        // "3".
        std::visit([&](const auto& v) { props[key] = v; }, property.second);
    }
    j["properties"] = std::move(props);
    j["type"] = event.eventType.empty() ? ordered_json() : ordered_json(event.eventType);
    ordered_json backends = ordered_json::array();
    for (AnalyticsProvider p : event.providers)
        backends.push_back(int(p));
    j["backends"] = std::move(backends);
    // Replace, not throw, on bad UTF-8 in a name: the line must still be written.
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

} // namespace bc
