#include "views/InGameViewStandIn.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "views/InGameView.h"

namespace bc {

void InGameViewStandIn::Awake()
{
    // At creation, not at start: the goal is set while the menu is entered, in the first Start.
    if (GameManager* game = GameManager::Instance())
        m_goal = game->OnGoalUpdated.Subscribe([] {
            if (InGameView* view = InGameView::Instance()) view->Show();
        });
    if (GeneralManager* general = GeneralManager::Instance())
        m_lose = general->OnGameLose.Subscribe([] {
            if (InGameView* view = InGameView::Instance()) view->Hide();
        });
}

} // namespace bc
