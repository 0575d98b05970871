#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bc {

class BallBucket;
class Camera;
class PlayerController;
class UIButton;

/// A built-in player that uses only the pointer, like a person's finger: in the menu it taps to
/// start; in each step it looks at the gates below its bucket, presses, drags the bucket over the
/// best opening, holds while the balls pour, and lifts when the bucket is empty.
/// Lives across scene loads.
class Autoplayer : public Component {
public:
    /// Seconds of game time the finger rests between actions, like a person's reaction.
    float reactionSeconds = 0.25f;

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
    /// Taps the stand-in advert's close control once it may be closed; true while one is open.
    bool CloseAdvert(double now);
    /// Answers the offer of a skin won from a prize wall: claims it, or declines when claiming
    /// changed nothing (no advert); true while the offer is open.
    bool AnswerSkinOffer(double now);
    void Tap(const UIButton& button, double now);

    Phase m_phase = Phase::Idle;
    double m_nextActionTime = 0;
    Vec2 m_pointer{};
    /// Where the finger went down in this step.
    Vec2 m_home{};
    int m_stepPressed = -2;
    float m_target = 0;
    bool m_dragged = false;
    bool m_tapDown = false;
    bool m_skinClaimed = false;
};

} // namespace bc
