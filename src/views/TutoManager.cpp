/*
 * Passes start and stop requests on to the TutoView found in Awake, and stops the hand when
 * GeneralManager raises OnGameStart. Without a view, requests do nothing.
 */
#include "views/TutoManager.h"

#include "core/GeneralManager.h"
#include "views/TutoView.h"

namespace bc {

void TutoManager::Awake()
{
    SingletonMB::Awake();
    m_tutoView = TutoView::Instance();
    if (GeneralManager* general = GeneralManager::Instance())
        m_gameStart = general->OnGameStart.Subscribe([this] { OnGameStart(); });
}

void TutoManager::StartTuto()
{
    if (TutoView* view = m_tutoView.Get()) view->Show();
}

void TutoManager::StopTuto()
{
    if (TutoView* view = m_tutoView.Get()) view->StopTuto();
}

void TutoManager::OnGameStart()
{
    StopTuto();
}

} // namespace bc
