/*
 * Turns game events into screen changes. Awake looks up the views and subscribes to GeneralManager
 * and GameManager; the handlers show and hide views, and a win or a loss starts a coroutine that
 * waits in real time before going on. Both results end in ReloadGame, where m_WinLoseViewIsClosed
 * lets one reload through and stops repeated requests.
 */
#include "views/MenuManager.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "meta/RVAddMoreBallsManager.h"
#include "platform/core/Engine.h"
#include "platform/sdk/PublishingSdk.h"
#include "views/InGameView.h"
#include "views/LoseView.h"
#include "views/MainMenuView.h"
#include "views/SettingsButtonView.h"
#include "views/TutoManager.h"
#include "views/WinView.h"

#include <functional>

namespace bc {

void MenuManager::Awake()
{
    SingletonMB::Awake();
    // These lookups happen once: a view that has no instance now stays null here, and the steps
    // that use it are skipped.
    m_GeneralManager = GeneralManager::Instance();
    m_MainMenuView = MainMenuView::Instance();
    m_LoseView = LoseView::Instance();
    m_WinView = WinView::Instance();
    m_InGameView = InGameView::Instance();
    m_SettingsButtonView = SettingsButtonView::Instance();
    if (GeneralManager* gm = m_GeneralManager.Get()) {
        m_enterMenu = gm->OnEnterMenu.Subscribe([this] { OnEnterMenu(); });
        m_gameStart = gm->OnGameStart.Subscribe([this] { OnGameStart(); });
        m_gameLose = gm->OnGameLose.Subscribe([this] { OnGameLose(); });
        m_gameWin = gm->OnGameWin.Subscribe([this] { OnGameWin(); });
    }
    if (GameManager* game = GameManager::Instance())
        m_goalUpdated = game->OnGoalUpdated.Subscribe([this] { OnGoalUpdated(); });
}

void MenuManager::OnEnterMenu()
{
    if (MainMenuView* menu = m_MainMenuView.Get()) menu->Show();
    if (SettingsButtonView* settings = m_SettingsButtonView.Get()) settings->Show();
    // The offer, the tutorial and the settings button come with the offers and settings work: until
    // their scenes hold them these find nobody.
    RVAddMoreBallsManager* offer = RVAddMoreBallsManager::Instance();
    TutoManager* tutorial = TutoManager::Instance();
    // Offer and tutorial exclude each other: showing the offer stops the tutorial, and the
    // tutorial starts only when no offer can be shown.
    if (offer && offer->CanShow()) {
        offer->ShowBeginingAddMoreBalls();
        if (tutorial) tutorial->StopTuto();
    } else {
        if (offer) offer->Hide();
        if (tutorial) tutorial->StartTuto();
    }
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>()) sdk->ShowConsentBanner();
}

// OnGameStart does not show the in-game view; it is the goal update that brings it up.
void MenuManager::OnGoalUpdated()
{
    if (InGameView* view = m_InGameView.Get()) view->Show();
}

void MenuManager::OnGameStart()
{
    if (MainMenuView* menu = m_MainMenuView.Get()) menu->Hide();
    if (SettingsButtonView* settings = m_SettingsButtonView.Get()) settings->Hide();
}

void MenuManager::OnGameLose()
{
    StartCoroutine(LoseSequence());
}

void MenuManager::OnGameWin()
{
    StartCoroutine(WinSequence());
}

// Counted from the loss, the lose screen replaces the in-game view at 0.5 s and asks to close by
// itself at 3.5 s. An OK in between does not cancel the wait.
Task MenuManager::LoseSequence()
{
    co_await waitRealtime(kLoseViewDelay);
    if (InGameView* view = m_InGameView.Get()) view->Hide();
    if (LoseView* view = m_LoseView.Get()) view->Show();
    // Makes closing possible: while the flag is true, AskCloseLoseView and ReloadGame return at
    // once.
    m_WinLoseViewIsClosed = false;
    co_await waitRealtime(kLoseViewDuration);
    AskCloseLoseView();
}

Task MenuManager::WinSequence()
{
    co_await waitRealtime(kWinAdvertDelay);
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    // Without the SDK module no advert would end and call back, so the win screen is shown
    // directly.
    if (!sdk) {
        ShowWinMenuAfterFS();
        co_return;
    }
    // The advert may end after this scene is gone (a replay meanwhile): then nothing is shown.
    Ref<MenuManager> self(this);
    std::function<void()> done = [self] {
        if (MenuManager* menu = self.Get()) menu->ShowWinMenuAfterFS();
    };
    sdk->ShowInterstitial(std::move(done));
}

void MenuManager::ShowWinMenuAfterFS()
{
    if (WinView* view = m_WinView.Get()) view->Show();
    m_WinLoseViewIsClosed = false;
}

void MenuManager::AskCloseLoseView()
{
    if (m_WinLoseViewIsClosed) return;
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) {
        CloseLoseView();
        return;
    }
    // Held through a Ref for the same reason as in WinSequence: the callback may run after this
    // object is gone.
    Ref<MenuManager> self(this);
    std::function<void()> done = [self] {
        if (MenuManager* menu = self.Get()) menu->CloseLoseView();
    };
    sdk->ShowInterstitial(std::move(done));
}

void MenuManager::CloseLoseView()
{
    ReloadGame();
}

// No advert is asked for here, unlike for the lose screen: the win's interstitial comes before its
// screen.
void MenuManager::AskCloseWinView()
{
    CloseWinView();
}

void MenuManager::CloseWinView()
{
    ReloadGame();
}

void MenuManager::ReloadGame()
{
    // A second advert asked for before the reload ends too: the scene is on its way already.
    if (m_WinLoseViewIsClosed) return;
    m_WinLoseViewIsClosed = true;
    engine().LoadScene("game_01");
}

} // namespace bc
