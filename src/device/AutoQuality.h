#pragma once
#include "device/DeviceRank.h"
#include "platform/core/Event.h"

#include <optional>
#include <string_view>

namespace bc {
class Engine;
}

namespace bc::Tasbrin::Analysis::Optimization {

/// Chooses the engine quality level and the cameras' drawing distance from the device rank.
/// Static: rated once per process, no scene object.
class AutoQuality {
public:
    /// Camera far distances, world units.
    static constexpr float HighDistance = 500.0f;
    static constexpr float MidDistance = 250.0f;
    static constexpr float LowDistance = 100.0f;
    static constexpr float VeryLowDistance = 50.0f;

    /// The current rank.
    static inline DeviceRank DeviceQuality = DeviceRank::VERY_LOW_END;

    /// Start-up: takes the device rank (or the override), sets `engine`'s quality level from it and
    /// subscribes OnSceneLoaded to the engine's scene loads. The subscription lasts as long as the
    /// returned connection (and never beyond the engine): keep it beside the engine.
    [[nodiscard]] static Connection AssessQuality(Engine& engine);
    /// Sets the far distance of every camera of `engine` (the cameras of a scene just loaded) from
    /// the current rank.
    static void OnSceneLoaded(Engine& engine);
    /// One rank up (stops at HIGH_END) / down (stops at VERY_LOW_END); applies it to the current
    /// engine, if there is one: its quality level and its cameras.
    static void IncreaseQuality();
    static void DecreaseQuality();

    /// Camera far distance for a rank.
    [[nodiscard]] static float FarDistance(DeviceRank rank);

    /// --quality: this rank replaces the device's own, now (applied as a step is) and at
    /// AssessQuality.
    static void OverrideRank(DeviceRank rank);
    static void ClearOverride();
    [[nodiscard]] static std::optional<DeviceRank> Override();
    /// "low", "mid" or "high" (the values of --quality) → LOW_END, MID_END, HIGH_END.
    [[nodiscard]] static std::optional<DeviceRank> ParseQualityName(std::string_view name);

private:
    static void Apply();
};

} // namespace bc::Tasbrin::Analysis::Optimization
