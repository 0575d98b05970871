#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

class UIButton;
class UIText;

/// The buttons and counters of the extra-balls offers. Each amount is shown with a spinning
/// count-up through its range before it settles on the drawn value and starts to pulse.
class RVAddMoreBallsView : public SingletonMB<RVAddMoreBallsView> {
public:
    /// Ticks of the count-ups and the time between two, seconds.
    static constexpr int kStartTicks = 15;
    static constexpr int kInterStepTicks = 20;
    static constexpr double kTickSeconds = 0.05;
    /// Seconds from the between-steps offer opening to its buttons.
    static constexpr double kInterStepButtonsDelay = 1.0;
    /// Scale the holders pop from, settle from, and pulse to.
    static constexpr float kPopScale = 0.2f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPulseSeconds = 1.0f;

    // Set by the template. The start-of-level offer: its button, the holder that pops and pulses,
    // and its number.
    Ref<GameObject> m_Button;
    Ref<GameObject> m_N_Button;
    Ref<UIText> m_TextNbrBalls;
    // The between-steps offer: its button, the decline-and-play button, the holder, the multiplier.
    Ref<GameObject> m_ButtonInterStep;
    Ref<GameObject> m_ButtonPlay;
    Ref<GameObject> m_N_ButtonInterStep;
    Ref<UIText> m_TextMult;
    /// Carried, not read.
    Ref<GameObject> m_Fleche;
    /// Covers the level while the between-steps offer holds the game paused, so that a press there
    /// cannot tip the bucket.
    Ref<GameObject> m_InterStepBlocker;
    /// Whether the start-of-level button was shown when it was last hidden for the time being.
    bool wasShowing = false;

    /// The start-of-level count-up, settling on `_ValuetoShow`.
    void ShowBeginingAddMoreBalls(int _ValuetoShow, Vec2 m_NbrBallsAddedMinMax);
    /// The between-steps count-up, settling on `_ValuetoShow` "X".
    void ShowInterStepMultBalls(int _ValuetoShow, Vec2 m_MultMinMax);
    void HideBeginingAddMoreBalls();
    /// Hides both between-steps buttons.
    void HideInterStepMultBalls();
    void ButtonBeginingAddMoreBallsClicked();
    void ButtonInterStepMultBallsClicked();
    void ButtonPlayClicked();
    /// The drawer shop opens (true) or closes: the start-of-level button steps aside and comes back.
    void TemporaryHide(bool hide);
    /// Shows or removes the panel that takes every touch on the level.
    void BlockLevelTouches(bool block);

    /// The number the start-of-level offer shows for a count ("+7").
    [[nodiscard]] static std::string BallsText(int count);
    /// The multiplier the between-steps offer shows ("3X").
    [[nodiscard]] static std::string MultText(int multiplicator);
    /// The value after `counter` in a count-up over [⌊min⌋, max].
    [[nodiscard]] static int NextCount(int counter, Vec2 minMax);

protected:
    void Awake() override;

private:
    Task BeginingCountUp(int value, Vec2 minMax);
    Task InterStepCountUp(int value, Vec2 minMax);
    /// The holder pops in at `from` and settles to its own scale.
    void Pop(GameObject& holder, float from);
    /// The holder settles from the pulse's size and then pulses for as long as it is shown.
    void SettleAndPulse(GameObject& holder);
    void StopAnimations(const Ref<GameObject>& holder);

    CoroutineHandle m_beginingCountUp, m_interStepCountUp;
    Vec3 m_buttonScale{1, 1, 1}, m_interStepScale{1, 1, 1};
    Connection m_click, m_clickInterStep;
};

} // namespace bc
