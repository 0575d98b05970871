/*
 * Listens for the game's win and loss and reloads the scene after a pause, raising the level first
 * on a win.
 */
#include "views/ResultFlowStandIn.h"

#include "core/GeneralManager.h"
#include "platform/core/Engine.h"

namespace bc {

void ResultFlowStandIn::Start()
{
    GeneralManager* gm = GeneralManager::Instance();
    if (!gm) return;
    m_win = gm->OnGameWin.Subscribe([this] { StartCoroutine(ReloadAfterPause(true)); });
    m_lose = gm->OnGameLose.Subscribe([this] { StartCoroutine(ReloadAfterPause(false)); });
}

Task ResultFlowStandIn::ReloadAfterPause(bool levelUp)
{
    co_await waitRealtime(pauseSeconds);
    // The manager is looked up again, since it may have gone during the wait.
    if (levelUp)
        if (GeneralManager* gm = GeneralManager::Instance()) gm->LevelUp();
    engine().LoadScene("game_01");
}

} // namespace bc
