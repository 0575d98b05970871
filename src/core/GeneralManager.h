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
    /// Moves the screens on to the next level; after a win that level is already stored.
    void LevelUp();
    /// The level number the screens show: the level just won until LevelUp, else the stored one.
    [[nodiscard]] int LevelShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_LevelUpStored = false;
    int m_LevelShown = 0;
};

} // namespace bc
