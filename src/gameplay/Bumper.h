#pragma once
#include "gameplay/Obstacle.h"

#include <optional>

namespace bc {

class SoundManager;

/// Throws each ball that touches it, once, on an arc whose top is a random point of its target
/// zone; the ball flies through everything on the way.
class Bumper : public Obstacle {
public:
    /// A throw: the velocity to give the ball (x, y used) and the seconds to the top of its arc.
    struct LaunchData {
        Vec3 initialVelocity;
        float timeToTarget = 0;
    };

    using Obstacle::Init;           // the level builder calls the overload below
    Vec2 m_HauteurGoalMinMax{0, 0}; ///< world y range of the throw target
    Vec2 m_PosXGoalMinMax{0, 0};    ///< world x range of the throw target
    int m_NbrHitted = 10;           ///< throws it still gives; at 0 it throws no more
    Ref<GameObject> m_Mysterytext;  ///< shown while a mystery bumper is hidden
    /// Found at creation.
    Ref<SoundManager> m_SoundManager;

    void Init(float m_Largeur, float m_Hauteur, Vec2 _HauteurGoalMinMax, Vec2 _PosXGoalMinMax,
              bool _IsMystery);

    /// A ball's first touch reveals a mystery bumper and, while throws are left, throws the ball.
    void ActivateObstacle(Ball& _ball) override;
    /// Also hides the mystery label.
    void RevealMysterie() override;
    /// Uses up one throw: a squash of the visual, the ball thrown to a random point of the target
    /// zone, a soft haptic and the bumper's sound. A target the ball cannot be thrown to (see
    /// CalculateLaunchData) costs no throw and leaves the ball as it was.
    void GetHitted(Ball& _Ball);
    /// The throw from `_PositionBall` whose top is `_PositionGoal` under the physics world's
    /// gravity. None when the goal is not above the ball (against gravity) or there is no gravity:
    /// no such arc exists.
    [[nodiscard]] std::optional<LaunchData> CalculateLaunchData(Vec3 _PositionGoal, Vec3 _PositionBall) const;

protected:
    void Awake() override;

private:
    bool m_warnedUnreachable = false;
};

} // namespace bc
