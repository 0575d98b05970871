#include "gameplay/Bumper.h"

#include "core/GameManager.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/ObstacleVisual.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace bc {

void Bumper::Awake()
{
    Obstacle::Awake();
    m_SoundManager = SoundManager::Instance();
}

void Bumper::Init(float m_Largeur, float m_Hauteur, Vec2 _HauteurGoalMinMax, Vec2 _PosXGoalMinMax,
                  bool _IsMystery)
{
    Obstacle::Init(m_Largeur, m_Hauteur, nullptr, _IsMystery);
    m_HauteurGoalMinMax = _HauteurGoalMinMax;
    m_PosXGoalMinMax = _PosXGoalMinMax;
    if (GameObject* label = m_Mysterytext.Get()) label->SetActive(_IsMystery);
}

void Bumper::ActivateObstacle(Ball& _ball)
{
    if (_ball.HasHit(this)) return;
    RevealMysterie();
    _ball.ObstacleHitList.emplace_back(this);
    if (m_NbrHitted > 0) GetHitted(_ball);
}

void Bumper::RevealMysterie()
{
    if (!m_hideObstacle) return;
    Obstacle::RevealMysterie();
    if (GameObject* label = m_Mysterytext.Get()) label->SetActive(false);
}

void Bumper::GetHitted(Ball& _Ball)
{
    const Vec3 ball = _Ball.transform().position();
    const float x = Random::Range(m_PosXGoalMinMax.x, m_PosXGoalMinMax.y);
    const float y = Random::Range(m_HauteurGoalMinMax.x, m_HauteurGoalMinMax.y);
    const std::optional<LaunchData> launch = CalculateLaunchData({x, y, ball.z}, ball);
    if (!launch) {
        // The level builder aims above every bumper; a target elsewhere is a content fault.
        if (!m_warnedUnreachable)
            Log::Warning("Bumper '" + gameObject().name +
                         "': its target zone is not above the ball, no throw");
        m_warnedUnreachable = true;
        return;
    }
    --m_NbrHitted;

    if (ObstacleVisual* visual = n_usedVisual.Get()) {
        GameObject& node = visual->gameObject();
        // Finish a running squash first, so quick hits never stretch the bumper for good.
        (void)Tweens::Complete(node);
        const float h = node.transform().localScale().y;
        (void)Tweens::ScaleY(node, h * 1.25f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    }

    _Ball.ThrowMe(launch->initialVelocity, launch->timeToTarget);
    if (GameManager* gm = GameManager::Instance()) ++gm->Stats.bumperThrows;
    HapticManager::Soft();
    if (!m_SoundManager) m_SoundManager = SoundManager::Instance();
    if (SoundManager* sound = m_SoundManager.Get()) sound->playBumperHitted();
}

std::optional<Bumper::LaunchData> Bumper::CalculateLaunchData(Vec3 _PositionGoal, Vec3 _PositionBall) const
{
    const PhysicsWorld* physics = engine().GetModule<PhysicsWorld>();
    const float g = physics ? physics->gravity().y : 0.0f;
    const float dy = _PositionGoal.y - _PositionBall.y;
    // The arc rises against gravity to its top: with no gravity, or a goal level with or beyond
    // the ball along gravity, the time is not a real number and the velocity is infinite.
    if (!(dy * g < 0)) return std::nullopt;
    const float T = std::sqrt(-2 * dy / g);
    const float vy = std::sqrt(-2 * g * dy) * (g < 0 ? 1.0f : -1.0f);
    if (!std::isfinite(T) || !std::isfinite(vy) || T <= 0) return std::nullopt;
    const float dx = _PositionGoal.x - _PositionBall.x;
    const float dz = _PositionGoal.z - _PositionBall.z;
    return LaunchData{{dx / T, vy, dz / T}, T};
}

} // namespace bc
