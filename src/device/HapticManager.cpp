/*
 * Passes vibration requests through a shared gate and on to the engine's haptics module. Accepted
 * impacts play at once, while beats are counted and played one by one from Update. Awake sets the
 * interval and the stored default before Start reads the switch.
 */
#include "device/HapticManager.h"

#include "core/SettingsKeys.h"
#include "device/QualityController.h"

namespace bc {

namespace {

double Now()
{
    const Engine* engine = Engine::TryCurrent();
    return engine ? engine->time().time() : 0.0;
}

void PlayPattern(HapticPattern pattern)
{
    if (Engine* engine = Engine::TryCurrent())
        if (Haptics* haptics = engine->GetModule<Haptics>()) haptics->Play(pattern, engine->time().time());
}

} // namespace

void HapticManager::Awake()
{
    SingletonMB::Awake();
    const QualityConfig tier = QualityController::CurrentOrDefault();
    m_HapticFrequency = tier.HapticMaxFrequency;
    // Written only when no choice is stored, so the player's setting outlives the tier default.
    if (!Prefs().HasKey(SettingsKeys::SwitchVibrate))
        Prefs().SetInt(SettingsKeys::SwitchVibrate, tier.IsHapticActiveByDefault);
}

void HapticManager::Start()
{
    refreshIsMute();
}

void HapticManager::refreshIsMute()
{
    canVibrate = Prefs().GetInt(SettingsKeys::SwitchVibrate, 1) == 1;
}

void HapticManager::SwitchOnOff()
{
    canVibrate = !canVibrate;
    // Without an engine the flip lives only in canVibrate.
    if (Engine::TryCurrent()) Prefs().SetInt(SettingsKeys::SwitchVibrate, canVibrate ? 1 : 0);
}

bool HapticManager::IsHapticReady()
{
    // The comparison is strict, so even an interval of 0 accepts one request per time value.
    // Without an engine Now() is 0 and the initial 0.6 s interval refuses everything.
    return canVibrate && m_LastHaptic + m_HapticFrequency < Now();
}

void HapticManager::Request(HapticPattern pattern)
{
    if (!IsHapticReady()) return;
    m_LastHaptic = Now();
    PlayPattern(pattern);
}

void HapticManager::Soft()
{
    Request(HapticPattern::Soft);
}
void HapticManager::ImpactLight()
{
    Request(HapticPattern::Light);
}
void HapticManager::ImpactMedium()
{
    Request(HapticPattern::Medium);
}
void HapticManager::ImpactHeavy()
{
    Request(HapticPattern::Heavy);
}
void HapticManager::Success()
{
    Request(HapticPattern::Success);
}
void HapticManager::Failure()
{
    Request(HapticPattern::Failure);
}

void HapticManager::ImpactMediumBeat()
{
    if (!IsHapticReady()) return;
    m_LastHaptic = Now();
    ++m_NbrMediumHaptic;
}

void HapticManager::Update()
{
    const double now = Now();
    // At most one beat plays per frame: with 0.016 s frames, one played at 0 is followed by the
    // next at 0.032.
    if (m_NbrMediumHaptic > 0 && now >= m_TimingBeat) {
        --m_NbrMediumHaptic;
        m_TimingBeat = now + 0.02;
        PlayPattern(HapticPattern::Medium); // the beat was gated when it was queued
    }
}

} // namespace bc
