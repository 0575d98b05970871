#pragma once
#include "core/GameLayers.h"
#include "core/SingletonMB.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <limits>

namespace bc {

class Ball;
class BallBucket;
class Camera;
class GameManager;
class GeneralManager;
class Input;
class ScreenProjector;

/// Turns the player's finger into play: a press on the level tips the controlled bucket and
/// starts a timed release of its balls at the spout, a drag moves it sideways within the level.
/// Touches on the interface or on no-start areas are ignored; between steps control is taken away
/// and given back after a delay.
class PlayerController : public SingletonMB<PlayerController> {
public:
    /// Stands for "the touch hit nothing".
    static constexpr Vec3 VectorNull{-100000, -100000, -100000};
    /// Rays from the camera are this long at most, world units.
    static constexpr float kRayLength = 1000;
    /// Largest finite float: no release has begun in the current step.
    static constexpr double kNoRelease = std::numeric_limits<float>::max();

    Ref<GameManager> m_GameManager;
    Ref<GeneralManager> m_GeneralManager;
    /// The camera touches are projected through; none: the camera registered with the input.
    Ref<Camera> m_CameraPointToWorld;
    /// Layers a touch ray may hit: the level's click plane.
    LayerMask m_ClickMask = LayerMask::Of(GameLayers::ClickPlane);
    /// Bucket x and touch x when the current drag anchor was taken.
    float m_PositionInitial = 0;
    float m_PositionMouseInitial = 0;
    /// Bucket movement per unit of touch movement on the click plane.
    float m_CoefDeplacement = 1.0f;
    /// Allowed range of the bucket's x (min, max), computed at game start.
    Vec2 m_PosX_MinMax{-100000, 100000};
    Ref<BallBucket> m_BallBucketControlled;
    bool m_IsPressedDown = false;
    /// Presses and drags act on the bucket.
    bool m_CanMove = false;
    /// Set on every press; a release stops when it is false.
    bool m_CanDrop = false;
    /// Input is withheld from the bucket until a press lands outside the no-start areas.
    bool m_CanInteractWithObstacle = false;
    /// Game time at which the current release began (kNoRelease before one in this step).
    double m_BallReleaseTime = kNoRelease;
    bool m_IsReleasingBalls = false;
    /// Game time at which the current release started pouring (0.5 s after the press).
    double startDropTimer = 0;
    /// The most balls one pour brings out. A bucket holding more (thousands, once gates have
    /// multiplied a few times) lets each ball carry several, so that the pour, and the level, ends
    /// in bounded time; the balls it stands for are all still counted.
    int m_MaxBallsPerPour = 250;
    /// Game seconds a pour may last (0 = no limit): refused requests (a full pool) make the balls
    /// after them carry more, so that the rest of the bucket still leaves by then. A pour within
    /// m_MaxBallsPerPour that nothing holds up ends well before.
    float m_MaxPourSeconds = 25;

    /// After `_delay` seconds (0: the next frame), m_CanMove = `_CanMove`. Acts only when started
    /// as a timed sequence (StartSetControl does that on this controller).
    Task SetControl(bool _CanMove, float _delay);
    void StartSetControl(bool _CanMove, float _delay);
    /// The extra-balls offer was watched: the controlled bucket accepts balls outside the step
    /// count and control is taken away (the offer gives it back).
    void CanGrabExtraBalls();
    void CanNotGrabExtraBalls();
    /// The first ball of the controlled bucket's list, or null.
    [[nodiscard]] Ball* GetNextBall() const;
    /// An interface element on the "UI" layer lies under the pointer.
    [[nodiscard]] bool IsPointerOverUIElement() const;
    /// Same as a lift.
    void Release() { m_IsPressedDown = false; }

    /// The touch is on the level (not on a no-start area, not on the interface).
    [[nodiscard]] bool ClickedOnSafeArea() const;
    /// Whether a touch at this screen point would be on the level.
    [[nodiscard]] bool IsOnLevel(Vec2 screen) const;
    /// The pointer projected on the click plane, or VectorNull.
    [[nodiscard]] Vec3 ScreenToWorldRay() const;
    /// Release interval for a bucket holding this many physical balls: 0.2 s up to 80 balls,
    /// 0.075 s from 200, linear in between.
    [[nodiscard]] static float ReleaseInterval(int nbBallInside);
    /// Balls each poured ball carries for a bucket holding `buffer` balls (value-weighted) when a
    /// pour brings out at most `maxBalls`: 1 up to maxBalls, else buffer / maxBalls rounded up.
    [[nodiscard]] static int CarryPerBall(int buffer, int maxBalls);
    /// Balls each poured ball carries so that `buffer` balls leave within `secondsLeft` at one ball
    /// per `interval`: 1 while there is time for them one by one; everything left on the last one.
    [[nodiscard]] static int CarryToFinishBy(int buffer, double secondsLeft, float interval);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PressDown();
    void Pressing();
    void OnGameStart();
    void OnStepCompleted();
    void OnNextStep();
    [[nodiscard]] bool InteractiveObstaclesAllowed() const;
    [[nodiscard]] bool IsPlaying() const;
    Task ReleaseAllBalls(Ref<BallBucket> bucket);
    [[nodiscard]] Input* input() const;
    [[nodiscard]] const ScreenProjector* projector() const;

    Connection m_onNextStep, m_onStepCompleted, m_onGameStart;
};

} // namespace bc
