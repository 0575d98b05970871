#include "views/MainMenuView.h"

#include "core/GeneralManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIButton.h"

namespace bc {

void MainMenuView::Awake()
{
    View::Awake();
    UIButton* play = m_ButtonPlay.Get();
    if (!play) return;
    m_play = play->onClick.Subscribe([this] { PlayClicked(); });
    // The button breathes, so the eye finds it over a busy level.
    Tweens::Scale(play->gameObject(), 1.06f, 0.7f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(TweenTime::Real);
}

void MainMenuView::PlayClicked()
{
    if (GeneralManager* general = GeneralManager::Instance()) general->StartGame();
}

} // namespace bc
