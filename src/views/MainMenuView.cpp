/*
 * Connects the two menu buttons to their targets: settings opens SettingsView, play asks
 * GeneralManager to start the game. A click does nothing when its target has no instance.
 */
#include "views/MainMenuView.h"

#include "core/GeneralManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIButton.h"
#include "views/SettingsView.h"

namespace bc {

void MainMenuView::Awake()
{
    View::Awake();
    if (UIButton* settings = m_ButtonSettings.Get())
        m_settings = settings->onClick.Subscribe([this] { SettingsClicked(); });
    // Settings is connected before this test, so it works even when there is no play button.
    UIButton* play = m_ButtonPlay.Get();
    if (!play) return;
    m_play = play->onClick.Subscribe([this] { PlayClicked(); });
    // The button breathes, so the eye finds it over a busy level.
    Tweens::Scale(play->gameObject(), 1.06f, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(TweenTime::Real);
}

void MainMenuView::SettingsClicked()
{
    if (SettingsView* settings = SettingsView::Instance()) settings->Show();
}

void MainMenuView::PlayClicked()
{
    if (GeneralManager* general = GeneralManager::Instance()) general->StartGame();
}

} // namespace bc
