#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace bc {

class BallBucket;
class Camera;
class DesktopSdkOverlay;
class PlayerController;
class UIButton;

/// A built-in player that uses only the pointer, like a person's finger: it presses the buttons of
/// the screens as they come (play, continue or "No thanks", OK, an advert's close control, the
/// offline pop-up, the speed-up button, letting go of the bucket first), a moment after each
/// appears; in each step it looks at the gates below its bucket, presses, drags the bucket over the best
/// opening, holds while the balls pour, and lifts when the bucket is empty. Lives across scene loads.
class Autoplayer : public Component {
public:
    /// Seconds of game time the finger rests between actions, like a person's reaction.
    float reactionSeconds = 0.25f;
    /// Real seconds between a button becoming pressable and the press: a person reads first.
    float readSeconds = 0.6f;
    /// Real seconds a tap on a button holds the finger down.
    float tapSeconds = 0.1f;
    /// Decides, with the level number, which start-of-level offers it watches (the run's seed).
    uint64_t offerSeed = 0;
    /// Aim plan `aimPlan` of `aimPlans` (AutoplayStrategy::PlanTarget); 0 of 0 = its own choice.
    int aimPlan = 0, aimPlans = 0;
    /// Where to hold the bucket in each step (from 0), as a share of its travel from its left end (0)
    /// to its right end (1); a negative entry, or a step past the list, is its own choice (with the
    /// plan and the aim error). What the balancing report's step search plays.
    std::vector<float> aimAt;
    /// A person's aim error, world units: the finger stops off the spot it meant by a normal draw of
    /// this deviation, the same for the same seed, level and step. 0 = where it meant.
    float aimError = 0;

    /// Whether it watches the start-of-level offer of this level: about every other level, by a draw
    /// of its own from offerSeed and the level (the game's generator is left alone, so the game's
    /// draws stay the same). It always declines the between-steps offer.
    [[nodiscard]] static bool TakesStartOffer(uint64_t seed, int level);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Phase { Idle, Holding };
    [[nodiscard]] float ChooseTarget(const BallBucket& bucket) const;
    /// The drag that takes the bucket from `fromX` to the target, screen pixels sideways.
    [[nodiscard]] float DragPixels(const PlayerController& pc, const Camera& camera, float fromX) const;
    /// The first point at the height of `home`, or a little above or below it, where a press and a
    /// drag of `dragPixels` sideways both land on the level (clear of obstacles that take touches).
    [[nodiscard]] Vec2 ClearPressPoint(Vec2 home, float dragPixels) const;
    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Lift();
    /// The buttons a person would press when they show, in the order they would look for them.
    [[nodiscard]] std::vector<UIButton*> ScreenButtons() const;
    /// Where a press on the button lands: its middle, when that is on screen and a press there
    /// would reach the button first (nothing over it, its screen fully shown). Found through the
    /// canvas, as the finger sees it.
    [[nodiscard]] std::optional<Vec2> PressPoint(const UIButton& button) const;
    /// Presses the screen's button once it has been in view for readSeconds; true while some
    /// screen's button holds the finger's attention.
    bool PressScreens(double realNow);

    Phase m_phase = Phase::Idle;
    double m_nextActionTime = 0;
    Vec2 m_pointer{};
    /// Where the finger went down in this step.
    Vec2 m_home{};
    int m_stepPressed = -2;
    float m_target = 0;
    bool m_dragged = false;
    Ref<DesktopSdkOverlay> m_overlay;
    /// The button in view and since when (real seconds).
    Ref<UIButton> m_seen;
    double m_seenSince = 0;
    /// A tap on a button is down until this real time.
    bool m_buttonTap = false;
    double m_liftAt = 0;
};

} // namespace bc
