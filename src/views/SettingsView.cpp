/*
 * Connects the buttons of the settings screen to sound, vibration and the consent settings. A
 * press on sound or vibration flips the state in its manager, and UpdateButtons then chooses the
 * pictures from the managers' values. The view keeps no copy of those states, so the pictures have
 * to be updated after each change and each time the screen is shown.
 */
#include "views/SettingsView.h"

#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "platform/sdk/PublishingSdk.h"
#include "platform/ui/UIButton.h"

namespace bc {

namespace {
/// The button a picture is on: its own object's or the nearest parent's.
UIButton* ButtonOn(const Ref<UIImage>& image)
{
    const UIImage* i = image.Get();
    return i ? i->gameObject().GetComponentInParent<UIButton>() : nullptr;
}
} // namespace

void SettingsView::Awake()
{
    // Each button is optional: one whose picture or button component is absent is left
    // unconnected, and the others still work.
    View::Awake();
    if (UIButton* b = ButtonOn(m_ButtonSound)) m_sound = b->onClick.Subscribe([this] { SoundClicked(); });
    if (UIButton* b = ButtonOn(m_ButtonVibrate))
        m_vibrate = b->onClick.Subscribe([this] { VibrateClicked(); });
    if (const GameObject* gdpr = m_ButtonGDPR.Get())
        if (UIButton* b = gdpr->GetComponent<UIButton>())
            m_gdpr = b->onClick.Subscribe([this] { GDPRClicked(); });
    if (UIButton* b = m_ButtonClose.Get()) m_close = b->onClick.Subscribe([this] { CloseClicked(); });
}

void SettingsView::Show()
{
    View::Show();
    // The stored states, not the pictures of the last press: a reload starts from the template's.
    UpdateButtons();
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    // Decided anew at each opening; without the SDK module the button is hidden.
    if (GameObject* gdpr = m_ButtonGDPR.Get()) gdpr->SetActive(sdk && sdk->IsConsentApplicable());
}

void SettingsView::SoundClicked()
{
    if (SoundManager* sound = SoundManager::Instance()) sound->SwitchOnOff();
    // Runs even without a sound manager instance, since UpdateButtons reads the static isOn.
    UpdateButtons();
}

void SettingsView::VibrateClicked()
{
    HapticManager::SwitchOnOff();
    UpdateButtons();
}

void SettingsView::GDPRClicked()
{
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>()) sdk->ShowConsentSettings();
}

void SettingsView::UpdateButtons()
{
    if (UIImage* vibrate = m_ButtonVibrate.Get())
        vibrate->SetSprite(HapticManager::canVibrate ? m_SpriteVibrateOn : m_SpriteVibrateOff);
    if (UIImage* sound = m_ButtonSound.Get())
        sound->SetSprite(SoundManager::isOn ? m_SpriteSoundOn : m_SpriteSoundOff);
}

} // namespace bc
