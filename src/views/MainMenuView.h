#pragma once
#include "platform/core/Event.h"
#include "views/View.h"

namespace bc {

class UIButton;

/// The main menu over the level waiting below it: a play button and a hint.
class MainMenuView : public View<MainMenuView> {
public:
    /// Set by the template.
    Ref<UIButton> m_ButtonPlay;
    /// Opens the settings screen. Set by the template.
    Ref<UIButton> m_ButtonSettings;

    /// Asks the state machine to start the game (the offline gate may hold it back).
    void PlayClicked();
    /// Shows the settings screen.
    void SettingsClicked();

protected:
    void Awake() override;

private:
    Connection m_play, m_settings;
};

} // namespace bc
