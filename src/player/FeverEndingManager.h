#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/FeverThresholds.h"

namespace bc {

class FeverEndingView;
class GameManager;
class GameObject;
class PlayerController;

/// The fever ending: once the step's receiving bucket has caught m_SeuilApparition balls the fever
/// gauge shows and fills with every further ball; when it is full the game runs three times
/// faster, with the balls in fever colours, until the step is over. At most one fever per level.
class FeverEndingManager : public SingletonMB<FeverEndingManager> {
public:
    /// The time scale of the fever.
    static constexpr float kFeverTimeScale = 3;

    Ref<GameManager> m_GameManager;
    /// Fetched at creation.
    Ref<PlayerController> m_PlayerController;
    /// The gauge; found at creation when not set.
    Ref<FeverEndingView> m_FeverEndingView;
    /// The fever ending is switched on for this level (set at start from the remote switch).
    bool m_CanShow = false;
    /// Balls caught in the step at which the gauge shows.
    int m_SeuilApparition = FeverThresholds{}.m_SeuilApparition;
    /// Balls caught in the step at which the fever starts, until the player has had one fever.
    int m_FirstSeuilActivate = FeverThresholds{}.m_FirstSeuilActivate;
    /// Balls caught in the step at which the fever starts (m_FirstSeuilActivate until a first fever).
    int m_SeuilActivate = FeverThresholds{}.m_SeuilActivate;
    /// The gauge has been shown in this level.
    bool m_IsShowed = false;
    /// The fever has started in this level.
    bool m_IsActivated = false;
    /// Shown at the receiving bucket while the fever runs; may be empty.
    Template m_FxFever;
    /// The fever effect shown now, if any.
    Ref<GameObject> FxCreated;

    /// The three thresholds at once (the scene sets them from the content).
    void SetThresholds(const FeverThresholds& t);
    /// The fever is running now (from its start to the end of its step).
    [[nodiscard]] bool IsFeverRunning() const { return m_feverRunning; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroySpecific() override;

private:
    void OnBallCollected();
    void StartFever();
    /// Step completed or next step: the gauge goes, the effect and the balls' fever looks too.
    void OnStepEnd();
    /// Every ball in play wears the fever look; `withEffect`: each plays its fever effect too.
    void TintBallsInPlay(bool withEffect);
    void UntintBallsInPlay();
    bool m_feverRunning = false;
    Connection m_onBallCollected, m_onStepCompleted, m_onNextStep;
};

} // namespace bc
