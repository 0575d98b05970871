/*
 * Moves the game between menu, playing, win and lose. Each change writes m_GameState before
 * invoking its event, so listeners already read the new state. GameWin stores the next level at
 * once and raises a flag that the next LevelUp call consumes.
 */
#include "core/GeneralManager.h"

#include "core/AnalyticsManagerPerso.h"
#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/NbrDePartie.h"
#include "core/Progression.h"
#include "player/FlightModeController.h"

namespace bc {

void GeneralManager::Awake()
{
    SingletonMB::Awake();
    engine().shadowDistance = IsCohort(CohortNames::ZoningTheme) ? 70.0f : 20.0f;
}

void GeneralManager::Start()
{
    m_GameState = GameStateList::menu;
    OnEnterMenu.Invoke();
}

void GeneralManager::StartGame()
{
    // The step can outlive this call once it is moved into the gate, hence the Ref, checked before
    // use.
    Ref<GeneralManager> self(this);
    std::function<void()> startStep = [self] {
        GeneralManager* gm = self.Get();
        if (!gm) return;
        AnalyticsManagerPerso::startGame(Progression::Level());
        NbrDePartie::Add();
        gm->m_GameState = GameStateList::playing;
        gm->OnGameStart.Invoke();
    };
    if (FlightModeController* gate = FlightModeController::Instance.Get())
        gate->TryStartGame(std::move(startStep));
    else
        startStep();
}

void GeneralManager::GameLose()
{
    m_GameState = GameStateList::lose;
    OnGameLose.Invoke();
    AnalyticsManagerPerso::gameOver(Progression::Level(), GameManager::Score);
}

void GeneralManager::GameWin()
{
    m_GameState = GameStateList::win;
    // Read before Progression::LevelUp changes it: after winning level 7, LevelShown still gives
    // 7.
    m_LevelShown = Progression::Level();
    OnGameWin.Invoke();
    AnalyticsManagerPerso::levelPassed(m_LevelShown, GameManager::Score);
    // The next level is stored in the frame of the win, with its stars and scores; the screens
    // keep showing the level played until the result flow moves on (LevelUp).
    Progression::LevelUp();
    m_LevelUpStored = true;
}

void GeneralManager::LevelUp()
{
    // After a win, clearing the flag is enough, as advancing again would skip a level; a further
    // call does advance.
    if (m_LevelUpStored)
        m_LevelUpStored = false;
    else
        Progression::LevelUp();
}

int GeneralManager::LevelShown() const
{
    return m_LevelUpStored ? m_LevelShown : Progression::Level();
}

} // namespace bc
