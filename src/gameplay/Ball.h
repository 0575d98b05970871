#pragma once
#include "gameplay/Poolable.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace bc {

class Bucket;
class CircleCollider2D;
class LevelManager;
class Material;
class Obstacle;
class Renderable;
class Rigidbody2D;
class ShapeRenderer;
class TrailRenderer;

/// One physical ball. It may stand for several balls (BallValue). It decides nothing on contact:
/// obstacles, buckets and triggers find it by its tag "Ball" and call its operations. Lives only
/// as a member of the ball manager's pool.
class Ball : public Component, public Poolable<Ball> {
public:
    Ball() = default;

    // --- editor-set and state ----------------------------------------------------------------
    /// Balls this physical ball stands for.
    int m_BallValue = 1;
    /// Balls of a pour this one ball brings out at once (1 unless a bucket holding more than a pour's
    /// bound let each ball carry several); never more than m_BallValue. The final bucket counts a
    /// ball for this many when it awards stars, as if they had been poured one by one.
    int m_CarriedBalls = 1;
    /// Takes the ball skin material.
    Ref<ShapeRenderer> _mesh;
    PoolObjectState m_PoolObjectState = PoolObjectState::ReadyToEnable;
    /// (ball, new state, old state); raised by SetPoolObjectState when the state changes.
    Event<Ball&, PoolObjectState, PoolObjectState> OnPoolObjectStateChanged;
    /// Slot in the pool (set by the pool).
    int Index = -1;
    /// Obstacles that already acted on this ball: each acts on a ball at most once.
    std::vector<Ref<Obstacle>> ObstacleHitList;
    /// Buckets that already received this ball: each receives a ball at most once.
    std::vector<Ref<Bucket>> BallBucketsHitList;
    /// Recoloured by the fever operations.
    std::vector<Ref<Renderable>> m_Renderer;
    Ref<Rigidbody2D> m_Rigidbody;
    Ref<CircleCollider2D> m_Collider;
    /// Held by a step bucket.
    bool m_IsInside = false;
    /// Element 0 is the ordinary trail, element n the trail of fever level n.
    std::vector<Ref<TrailRenderer>> m_Trail;
    /// Element 0 is the ordinary colour, element n the colour of fever level n.
    std::vector<Color> m_ColorFever;
    /// Spawned when a fever level is entered; may be empty.
    Template m_FxFever;
    /// Radius last given to the collider (local units).
    float m_RadiusCollider = 0;
    /// Teleported since the last reset or release.
    bool m_IsAlreadyTeleported = false;
    /// Cleared after a teleport.
    Ref<TrailRenderer> m_TrailRenderer;
    /// Half the screen width in world units, from the level manager at creation.
    float m_ScreenWidth = 0;
    Ref<LevelManager> m_LevelManager;

    [[nodiscard]] int BallValue() const { return m_BallValue; }
    void SetBallValue(int value) { m_BallValue = value; }

    // --- Poolable ----------------------------------------------------------------------------
    [[nodiscard]] PoolObjectState GetPoolObjectState() const override { return m_PoolObjectState; }
    void SetPoolObjectState(PoolObjectState state) override;
    [[nodiscard]] Connection AddPoolObjectStateChangedListener(StateChangedHandler handler) override
    {
        return OnPoolObjectStateChanged.Subscribe(std::move(handler));
    }
    [[nodiscard]] Ball& GetPoolable() override { return *this; }
    [[nodiscard]] int GetIndex() const override { return Index; }
    void SetIndex(int index) override { Index = index; }

    // --- called by the ball manager ------------------------------------------------------------
    /// Prepares a ball just taken from the pool: dynamic and still, trail hidden (shown again
    /// 0.5 s later), value 1, at the top of the scene, hit lists cleared.
    void Reset();
    /// Collider radius 0.5 in the ball's local units (its scale sets the world size).
    void Init();
    /// The per-step bounds check: a held ball never moves up; a ball outside the play area is
    /// handed to `ballToDeactivate`.
    void DoChecks(const std::function<void(Ball&)>& ballToDeactivate);
    /// Shows the ordinary trail once the delay set by Reset is over (called with the game time
    /// by the ball manager for the balls in play, like DoChecks).
    void UpdateTrail(double now);
    /// Follows where the ball settles (called each physics step with the game time by the ball
    /// manager): a ball that stays within kRestRadius of one point is at rest however it jitters.
    void TrackRest(double now);
    /// Game seconds the ball has stayed within kRestRadius of one point.
    [[nodiscard]] double SecondsAtRest(double now) const { return now - m_restSince; }
    /// How far a ball may wander and still count as resting in one place (world units).
    static constexpr float kRestRadius = 0.35f;

    // --- buckets and release --------------------------------------------------------------------
    /// Caught: hidden, kinematic, parented under the bucket (world position kept).
    void MakeMeInsideBucket(Component& _BallBucket);
    /// Kinematic, parented under the bucket (world position kept), ordinary trail hidden.
    void FreezeMeInsideBucket(Component& _BallBucket);
    /// Dynamic again, at the top of the scene.
    void UnfreezeMeInsideBucket();
    /// Shown at `m_PositionStart` (world), then moved in its parent's space to the point of
    /// `m_PositionEnd` over 0.25 s; then it falls freely from rest.
    void ReleaseMe(const Transform& m_PositionStart, const Transform& m_PositionEnd);
    /// Drops any fever look.
    void MakeMeInsideFinalBucket() { FeverOff(); }

    // --- obstacles -------------------------------------------------------------------------------
    [[nodiscard]] bool HasHit(const Obstacle* obstacle) const;
    /// Flies with this velocity (x, y used) and no collider for `m_Timing` seconds.
    void ThrowMe(Vec3 m_Velocity, float m_Timing);
    /// Moves the ball to an exit area of world centre `goalPosition` and size `goalSize`, at the
    /// same relative x (`_CoefPositionX`, -1..1) and near its middle height, on the next frame.
    /// Does nothing if the ball was teleported since its last reset or release.
    void TeleportMe(Vec3 goalPosition, Vec2 goalSize, float _CoefPositionX);
    /// Sets the body's velocity.
    void HitBumper(Vec2 _Direction);

    // --- fever -----------------------------------------------------------------------------------
    /// Trail of level m_FeverStep shown (the previous one hidden), colour of that level, effect.
    void FeverOn(int m_FeverStep);
    /// Only the ordinary trail, ordinary colour.
    void FeverOff();
    /// The colour of fever level `level` (0: the ordinary one) and nothing else: no trail, no
    /// effect. For balls that join a fever already under way.
    void TintForFever(int level);
    /// The fever level whose colour the ball wears (0: none).
    [[nodiscard]] int FeverLevel() const { return m_feverLevel; }
    void ShowTrail();

protected:
    void Awake() override;

private:
    void ReleaseAnimationEnd();
    void SetRendererColor(Color color);
    Task ReenableColliderLater(float delay);
    Task TeleportLater(Vec3 target);
    // Game time at which Reset's hidden trail shows again; negative when none is pending.
    double m_trailShowTime = -1;
    // Where and since when the ball has stayed within kRestRadius (TrackRest).
    Vec2 m_restAnchor{};
    double m_restSince = 0;
    bool m_restAnchored = false;
    int m_feverLevel = 0;
};

} // namespace bc
