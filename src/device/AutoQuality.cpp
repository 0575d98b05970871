/*
 * Turns one process-wide device rank into an engine quality level and a camera far distance.
 * AssessQuality sets the rank at start-up and hooks scene loads, so cameras of later scenes get
 * the distance of whatever rank is current then. Steps and overrides change the rank first, then
 * push it to the running engine through Apply.
 */
#include "device/AutoQuality.h"

#include "device/DeviceRating.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <string>

namespace bc::Tasbrin::Analysis::Optimization {

namespace {
// Process-wide like the rank itself.
std::optional<DeviceRank> g_override;
} // namespace

Connection AutoQuality::AssessQuality(Engine& engine)
{
    // The handler lives in the engine's own event, so the engine it names outlives it.
    Connection sceneLoaded =
        engine.OnSceneLoaded.Subscribe([&engine](const std::string&) { OnSceneLoaded(engine); });
    // The argument of value_or is evaluated either way, so the device rating is requested even
    // when an override wins.
    DeviceQuality = g_override.value_or(DeviceRating::CURRENT().rank);
    engine.qualityLevel = static_cast<int>(DeviceQuality);
    return sceneLoaded;
}

void AutoQuality::OnSceneLoaded(Engine& engine)
{
    const float distance = FarDistance(DeviceQuality);
    for (Camera* camera : engine.FindObjectsOfType<Camera>())
        camera->SetFarClipPlane(distance);
}

float AutoQuality::FarDistance(DeviceRank rank)
{
    switch (rank) {
    case DeviceRank::LOW_END:
        return LowDistance;
    case DeviceRank::MID_END:
        return MidDistance;
    case DeviceRank::HIGH_END:
        return HighDistance;
    default:
        // VERY_LOW_END lands here, as does a value outside the enum.
        return VeryLowDistance;
    }
}

void AutoQuality::IncreaseQuality()
{
    if (DeviceQuality == DeviceRank::HIGH_END) return;
    // Relies on the ranks being numbered consecutively from lowest to highest; the check above
    // keeps the cast from passing the top.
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
    Engine* engine = Engine::TryCurrent();
    if (!engine) return; // before start-up (level pictures): the rank alone changes
    engine->qualityLevel = static_cast<int>(DeviceQuality);
    OnSceneLoaded(*engine);
}

void AutoQuality::OverrideRank(DeviceRank rank)
{
    // Kept apart from DeviceQuality so that a later AssessQuality still picks it up.
    g_override = rank;
    DeviceQuality = rank;
    Apply();
}

void AutoQuality::ClearOverride()
{
    // The current rank stays in force; the device's own returns at the next AssessQuality.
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
