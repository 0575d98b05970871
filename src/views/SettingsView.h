#pragma once
#include "platform/core/Event.h"
#include "platform/ui/UIImage.h"
#include "views/View.h"

namespace bc {

class UIButton;

/// The settings screen: sound and vibration buttons whose pictures show their state, and the
/// consent settings of the publishing SDK for a player the consent rules apply to.
class SettingsView : public View<SettingsView> {
public:
    // Set by the template. A picture's button is on its object or a parent.
    Ref<UIImage> m_ButtonVibrate;
    Sprite m_SpriteVibrateOn, m_SpriteVibrateOff;
    Ref<UIImage> m_ButtonSound;
    Sprite m_SpriteSoundOn, m_SpriteSoundOff;
    Ref<GameObject> m_ButtonGDPR;
    Ref<UIButton> m_ButtonClose;

    /// Fades in, with the pictures of the current states and the consent button only when consent
    /// rules apply.
    void Show() override;
    void CloseClicked() { Hide(); }
    /// Flips sound or vibration (stored at once), then updates the pictures.
    void SoundClicked();
    void VibrateClicked();
    /// Opens the SDK's consent settings.
    void GDPRClicked();
    void UpdateButtons();

protected:
    void Awake() override;

private:
    Connection m_sound, m_vibrate, m_gdpr, m_close;
};

} // namespace bc
