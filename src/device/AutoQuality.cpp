#include "device/AutoQuality.h"

#include "device/DeviceRating.h"
#include "platform/core/Engine.h"

namespace bc::Tasbrin::Analysis::Optimization
{

namespace
{
// Process-wide like the rank itself.
AutoQuality::EngineHooks g_hooks;
std::optional<DeviceRank> g_override;
Connection g_sceneLoaded;
} // namespace

void AutoQuality::SetEngineHooks(EngineHooks hooks)
{
    g_hooks = std::move(hooks);
}

void AutoQuality::AttachToEngine(CameraGatherer gatherCameras)
{
    auto cameras = [gatherCameras]
    {
        Engine* engine = Engine::TryCurrent();
        return engine && gatherCameras ? gatherCameras(*engine) : std::vector<FarDistanceSetter>{};
    };
    EngineHooks hooks;
    hooks.setQualityLevel = [](int level)
    {
        if (Engine* engine = Engine::TryCurrent()) engine->qualityLevel = level;
    };
    hooks.activeSceneCameras = cameras;
    hooks.subscribeSceneLoaded = [cameras]
    {
        if (Engine* engine = Engine::TryCurrent())
            g_sceneLoaded =
                engine->OnSceneLoaded.Subscribe([cameras](const std::string&) { OnSceneLoaded(cameras()); });
    };
    SetEngineHooks(std::move(hooks));
}

void AutoQuality::AssessQuality()
{
    if (g_hooks.subscribeSceneLoaded) g_hooks.subscribeSceneLoaded();
    DeviceQuality = g_override.value_or(DeviceRating::CURRENT().rank);
    if (g_hooks.setQualityLevel) g_hooks.setQualityLevel(static_cast<int>(DeviceQuality));
}

void AutoQuality::OnSceneLoaded(const std::vector<FarDistanceSetter>& cameras)
{
    const float distance = FarDistance(DeviceQuality);
    for (const FarDistanceSetter& setFar : cameras)
        if (setFar) setFar(distance);
}

float AutoQuality::FarDistance(DeviceRank rank)
{
    switch (rank)
    {
    case DeviceRank::LOW_END:
        return LowDistance;
    case DeviceRank::MID_END:
        return MidDistance;
    case DeviceRank::HIGH_END:
        return HighDistance;
    default:
        return VeryLowDistance;
    }
}

void AutoQuality::IncreaseQuality()
{
    if (DeviceQuality == DeviceRank::HIGH_END) return;
    DeviceQuality = static_cast<DeviceRank>(static_cast<int>(DeviceQuality) + 1);
    Apply();
}

void AutoQuality::DecreaseQuality()
{
    if (DeviceQuality == DeviceRank::VERY_LOW_END) return;
    DeviceQuality = static_cast<DeviceRank>(static_cast<int>(DeviceQuality) - 1);
    Apply();
}

void AutoQuality::Apply()
{
    if (g_hooks.setQualityLevel) g_hooks.setQualityLevel(static_cast<int>(DeviceQuality));
    if (g_hooks.activeSceneCameras) OnSceneLoaded(g_hooks.activeSceneCameras());
}

void AutoQuality::OverrideRank(DeviceRank rank)
{
    g_override = rank;
    DeviceQuality = rank;
    Apply();
}

void AutoQuality::ClearOverride()
{
    g_override.reset();
}

std::optional<DeviceRank> AutoQuality::Override()
{
    return g_override;
}

std::optional<DeviceRank> AutoQuality::ParseQualityName(std::string_view name)
{
    if (name == "low") return DeviceRank::LOW_END;
    if (name == "mid") return DeviceRank::MID_END;
    if (name == "high") return DeviceRank::HIGH_END;
    return std::nullopt;
}

} // namespace bc::Tasbrin::Analysis::Optimization
