#pragma once
#include "core/GameStateList.h"
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

/// The game's top-level state machine: menu, playing, paused, win, lose.
class GeneralManager : public SingletonMB<GeneralManager> {
public:
    GameStateList m_GameState = GameStateList::menu;
    Event<> OnEnterMenu;
    Event<> OnGameStart;
    Event<> OnGameLose;
    Event<> OnGameWin;

    /// Asks the offline gate to start a level; the state becomes playing only if it lets it through.
    void StartGame();
    void GameLose();
    void GameWin();
    void LevelUp();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bc
