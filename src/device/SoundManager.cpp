/*
 * Plays one-shot effects while the stored switch is on. Awake stores the default of 1 if there is
 * none, then Start finds the audio output and reads the switch.
 */
#include "device/SoundManager.h"

#include "core/SettingsKeys.h"
#include "device/AmbianceSoundManager.h"
#include "platform/audio/AudioSystem.h"

namespace bc {

void SoundManager::Awake()
{
    SingletonMB::Awake();
    if (!Prefs().HasKey(SettingsKeys::SwitchSon)) Prefs().SetInt(SettingsKeys::SwitchSon, 1);
}

void SoundManager::Start()
{
    SourceSound = engine().GetModule<AudioSystem>();
    refreshIsMute();
}

void SoundManager::refreshIsMute()
{
    isOn = Prefs().GetInt(SettingsKeys::SwitchSon, 1) == 1;
    if (AmbianceSoundManager* ambiance = AmbianceSoundManager::Instance()) ambiance->PlayAmbiance();
}

void SoundManager::SwitchOnOff()
{
    isOn = !isOn;
    Prefs().SetInt(SettingsKeys::SwitchSon, isOn ? 1 : 0);
}

void SoundManager::playBallCollected()
{
    // Hundreds come in a burst: a slightly different pitch each time keeps it from droning.
    m_variantSeed = m_variantSeed * 1664525u + 1013904223u;
    // The top 8 bits give a variant from 0 to 255; the low bits of such a multiply-and-add
    // sequence repeat in short cycles.
    Play(m_BallCollected, static_cast<int>(m_variantSeed >> 24));
}

void SoundManager::Play(ClipId clip, int variant)
{
    if (isOn && SourceSound) SourceSound->PlayOneShot(clip, variant);
}

} // namespace bc
