#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

class GeneralManager;
class InGameView;
class LoseView;
class MainMenuView;
class SettingsButtonView;
class WinView;

/// Decides which screen shows around a level: the main menu before play, the in-game display while
/// playing, the win or lose screen after it, with the interstitial adverts in between. A result
/// screen closes by loading "game_01" again, so every level starts from a fresh scene.
class MenuManager : public SingletonMB<MenuManager> {
public:
    /// Real seconds from a loss to the lose screen, and from the lose screen to its closing by itself.
    static constexpr double kLoseViewDelay = 0.5;
    static constexpr double kLoseViewDuration = 3.0;
    /// Real seconds from a win to its interstitial.
    static constexpr double kWinAdvertDelay = 2.0;

    Ref<GeneralManager> m_GeneralManager;
    Ref<MainMenuView> m_MainMenuView;
    Ref<LoseView> m_LoseView;
    Ref<WinView> m_WinView;
    Ref<InGameView> m_InGameView;
    /// The result screen was closed and the scene is being reloaded.
    bool m_WinLoseViewIsClosed = false;
    Ref<SettingsButtonView> m_SettingsButtonView;

    // The state machine's and the level controller's events.
    void OnEnterMenu();
    void OnGoalUpdated();
    void OnGameStart();
    void OnGameLose();
    void OnGameWin();

    /// The lose screen's OK, and its timer: an interstitial, then CloseLoseView. Asked again before
    /// the reload (the timer after an OK), it asks for another advert.
    void AskCloseLoseView();
    /// Reloads the game scene (once, however many adverts end).
    void CloseLoseView();
    /// The win screen's continue and decline buttons: closes at once.
    void AskCloseWinView();
    void CloseWinView();
    /// After the win's interstitial: the win screen.
    void ShowWinMenuAfterFS();

protected:
    void Awake() override;

private:
    Task LoseSequence();
    Task WinSequence();
    void ReloadGame();

    Connection m_enterMenu, m_gameStart, m_gameLose, m_gameWin, m_goalUpdated;
};

} // namespace bc
