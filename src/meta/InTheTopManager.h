#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

namespace bc {

class GameManager;
class InTheTopView;

/// Once the third star is earned and the score keeps climbing, shows the top-rank gauge and reports
/// when it is full. Hidden one second after the level ends.
class InTheTopManager : public SingletonMB<InTheTopManager> {
public:
    Ref<InTheTopView> m_InTheTopView;
    Ref<GameManager> m_GameManager;
    /// Armed: the third star was earned.
    bool m_IsInit = false;
    bool m_IsShowed = false;
    /// Score at which the gauge is full (above 0).
    float m_BestScore = 400;
    /// How far beyond the three-star goal the score goes before the gauge shows.
    float m_SeuilScore = 0;
    float m_CoefScore = 0, m_CoefScoreGoal = 0;
    bool m_MaxReached = false;

    /// The third star: arms the gauge (not in "AB_PreviousVersion_1_6").
    void Show();
    void OnGameWin();
    void OnGameLose();
    /// The cubic ease-out of score / best score.
    [[nodiscard]] static float EasedCoef(float score, float bestScore);

protected:
    void Awake() override;
    void Update() override;

private:
    Task Hide(float delay);
    ConnectionList m_events;
};

} // namespace bc
