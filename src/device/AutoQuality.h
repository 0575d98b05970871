#pragma once
#include "device/DeviceRank.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace bc
{
class Engine;
}

namespace bc::Tasbrin::Analysis::Optimization
{

/// Chooses the engine quality level and the cameras' drawing distance from the device rank.
/// Static: rated once per process, no scene object.
class AutoQuality
{
public:
    /// Camera far distances, world units.
    static constexpr float HighDistance = 500.0f;
    static constexpr float MidDistance = 250.0f;
    static constexpr float LowDistance = 100.0f;
    static constexpr float VeryLowDistance = 50.0f;

    /// The current rank.
    static inline DeviceRank DeviceQuality = DeviceRank::VERY_LOW_END;

    /// Sets one camera's far clip distance.
    using FarDistanceSetter = std::function<void(float)>;

    /// How the ratings reach the engine; any hook may be empty (nothing is done for it).
    struct EngineHooks
    {
        /// Sets the engine quality level (0..3, the rank's number) with its costly changes.
        std::function<void(int)> setQualityLevel;
        /// Every camera of the active scene.
        std::function<std::vector<FarDistanceSetter>()> activeSceneCameras;
        /// Connects OnSceneLoaded to the engine's scene-loaded event (the engine keeps the connection).
        std::function<void()> subscribeSceneLoaded;
    };
    static void SetEngineHooks(EngineHooks hooks);

    /// Finds every camera among the engine's objects.
    using CameraGatherer = std::function<std::vector<FarDistanceSetter>(Engine&)>;
    /// Hooks for the running engine: the quality level is Engine::qualityLevel, scene loads call
    /// OnSceneLoaded with what `gatherCameras` finds (empty: no cameras yet). The hooks act on
    /// Engine::TryCurrent(), so they never outlive an engine.
    static void AttachToEngine(CameraGatherer gatherCameras);

    /// Start-up: subscribes to scene loads, takes the device rank (or the override) and sets the
    /// engine quality level from it.
    static void AssessQuality();
    /// Sets the far distance of every given camera (the cameras of a scene just loaded).
    static void OnSceneLoaded(const std::vector<FarDistanceSetter>& cameras);
    /// One rank up (stops at HIGH_END) / down (stops at VERY_LOW_END); applies it to the engine
    /// and the active scene's cameras.
    static void IncreaseQuality();
    static void DecreaseQuality();

    /// Camera far distance for a rank.
    [[nodiscard]] static float FarDistance(DeviceRank rank);

    /// --quality: this rank replaces the device's own, now and at AssessQuality.
    static void OverrideRank(DeviceRank rank);
    static void ClearOverride();
    [[nodiscard]] static std::optional<DeviceRank> Override();
    /// "low", "mid" or "high" (the values of --quality) → LOW_END, MID_END, HIGH_END.
    [[nodiscard]] static std::optional<DeviceRank> ParseQualityName(std::string_view name);

private:
    static void Apply();
};

} // namespace bc::Tasbrin::Analysis::Optimization
