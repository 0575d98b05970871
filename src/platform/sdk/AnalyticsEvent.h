#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bc {

/// The SDK's analytics back-ends, by provider code: two outside services and the SDK's own.
enum class AnalyticsProvider : int { SdkOwn = 0, External1 = 1, External2 = 2 };

/// Every back-end, in code order: what "default back-ends" means.
inline const std::vector<AnalyticsProvider>& AllAnalyticsProviders()
{
    static const std::vector<AnalyticsProvider> all{AnalyticsProvider::SdkOwn, AnalyticsProvider::External1,
                                                    AnalyticsProvider::External2};
    return all;
}

/// One property value of an event.
using AnalyticsValue = std::variant<std::string, int, double, bool>;
/// Event properties, keyed by name.
using AnalyticsProperties = std::map<std::string, AnalyticsValue>;

enum class AnalyticsEventKind { GameStarted, GameFinished, Custom };

/// "game_started", "game_finished" or "custom".
inline const char* AnalyticsEventKindName(AnalyticsEventKind kind)
{
    switch (kind) {
    case AnalyticsEventKind::GameStarted:
        return "game_started";
    case AnalyticsEventKind::GameFinished:
        return "game_finished";
    case AnalyticsEventKind::Custom:
        return "custom";
    }
    return "custom";
}

/// One event as the SDK received it.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Custom;
    /// The custom event's name; the kind's name for the standard game events.
    std::string name;
    /// Level number text of the standard game events; empty for custom events.
    std::string level;
    /// Game-finished only.
    std::optional<int> score;
    std::optional<bool> completed;
    AnalyticsProperties properties;
    /// Event type of a custom event ("custom"), empty when none was given.
    std::string eventType;
    /// Back-ends it goes to (the default back-ends resolved to all of them).
    std::vector<AnalyticsProvider> providers;
    /// Seconds of real time since start when it was sent.
    double realTime = 0;
};

} // namespace bc
