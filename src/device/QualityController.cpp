/*
 * Picks the tuning record that matches the device rank. Records are loaded on demand, because
 * other components may ask before this one has woken, and CurrentOrDefault also serves scenes that
 * have no controller.
 */
#include "device/QualityController.h"

#include "device/AutoQuality.h"
#include "platform/core/Log.h"

namespace bc {

using Tasbrin::Analysis::Optimization::AutoQuality;
using Tasbrin::Analysis::Optimization::DeviceRank;

void QualityController::Awake()
{
    SingletonMB::Awake();
    EnsureLoaded();
}

void QualityController::SetConfigs(OsQualityConfig android, OsQualityConfig ios)
{
    m_AndroidConfig = std::move(android);
    m_IOSConfig = std::move(ios);
    // Keeps a later EnsureLoaded from replacing these records with the file's.
    m_loaded = true;
}

void QualityController::EnsureLoaded()
{
    if (m_loaded) return;
    // Set before the attempt, so a file that fails to load is logged once and not read again on
    // each query.
    m_loaded = true;
    std::string error;
    if (auto file = QualityFile::Load(engine().assetsDir / "quality.json", error)) {
        m_AndroidConfig = file->android;
        m_IOSConfig = file->ios;
    } else {
        // The start-up content check refuses broken files; this only guards bare scenes and tests.
        Log::Error(error + "; the quality tiers keep their defaults");
    }
}

const bc::QualityConfig& QualityController::QualityConfig()
{
    EnsureLoaded(); // callers read it in their own Awake, maybe before ours ran
    switch (AutoQuality::DeviceQuality) {
    case DeviceRank::HIGH_END:
        return m_AndroidConfig.m_Quality_High;
    case DeviceRank::MID_END:
        return m_AndroidConfig.m_Quality_Mid;
    default:
        return m_AndroidConfig.m_Quality_Low;
    }
}

bc::QualityConfig QualityController::CurrentOrDefault()
{
    if (QualityController* controller = Instance()) return controller->QualityConfig();
    // Returned by value, as these defaults have no lasting object to refer to.
    return {};
}

} // namespace bc
