#include "device/AmbianceSoundManager.h"

#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "platform/audio/AudioSystem.h"

namespace bc {

void AmbianceSoundManager::Awake()
{
    // The object survives loads, so the next load of the same scene builds a second one: that copy
    // removes itself instead of piling up one more manager per level.
    for (AmbianceSoundManager* other : engine().FindObjectsOfType<AmbianceSoundManager>()) {
        if (other != this && !other->gameObject().IsDestroyed() && !other->m_duplicate) {
            m_duplicate = true;
            engine().Destroy(*this);
            return;
        }
    }
    SingletonMB::Awake();
    m_AmbianceSource = engine().GetModule<AudioSystem>();
    GameObject* root = &gameObject();
    while (root->parent())
        root = root->parent();
    root->DontDestroyOnLoad();
}

void AmbianceSoundManager::Start()
{
    if (!m_duplicate) PlayAmbiance();
}

void AmbianceSoundManager::PlayAmbiance()
{
    if (!m_AmbianceSource) return;
    if (RemoteConfigLoader::LaunchOpsTests.AmbientSounds && Prefs().GetInt(SettingsKeys::SwitchSon, 1) == 1)
        m_AmbianceSource->PlayAmbiance();
    else
        m_AmbianceSource->StopAmbiance();
}

} // namespace bc
