#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// The speed-up button of the in-game display, in the cohort "AB_SpeedUpButton": a release starts
/// a countdown; when it ends the button shows (only at the normal speed), and a press on it runs
/// the game three times faster until the step ends. Hidden at the end of the step, a win or a loss.
/// Sits on the button's holder, which stays active so the countdown keeps running.
class FSSpeedUp : public Component {
public:
    /// The time scale of a sped-up step.
    static constexpr float kSpeedUpTimeScale = 3;

    /// A countdown runs.
    bool m_IsInit = false;
    /// Game time at which the button shows.
    double m_Timing = 0;
    /// The button itself (a child with a UIButton).
    Ref<GameObject> m_Button;

    /// In the cohort "AB_SpeedUpButton" and when no countdown runs: the button shows in `x`
    /// seconds of game time.
    void StartTimer(float x);
    void StopTimer();
    /// Shows the button when `a` and the game runs at exactly the normal speed; hides it otherwise.
    void DisplayButton(bool a);
    /// The game runs three times faster; the button goes.
    void OnButtonClicked();
    [[nodiscard]] bool IsButtonShown() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopAndHide();
    Connection m_onStepCompleted, m_onNextStep, m_onGameLose, m_onGameWin, m_onClick;
    /// This button set the time scale, and the step has not ended since.
    bool m_spedUp = false;
};

} // namespace bc
