#include "gameplay/Ball.h"

#include "core/LevelManager.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderable.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/FinalBallBucket.h"

#include <algorithm>

namespace bc {

namespace {
/// Sideways speed, units per second, a ball may leave a spout with.
constexpr float kReleaseDrift = 0.15f;
} // namespace

namespace {
// Beyond these a ball has left the play area for good.
constexpr float kTopLimit = 50.0f;
constexpr float kBelowFinalBucket = 50.0f;
constexpr float kColliderRadius = 0.5f;
constexpr float kReleaseDuration = 0.25f;
constexpr double kTrailDelay = 0.5;
} // namespace

void Ball::Awake()
{
    if (!m_Rigidbody) m_Rigidbody = gameObject().GetComponent<Rigidbody2D>();
    if (!m_Collider) m_Collider = gameObject().GetComponent<CircleCollider2D>();
    m_LevelManager = LevelManager::Instance();
    if (LevelManager* lm = m_LevelManager.Get()) m_ScreenWidth = lm->HalfScreenWidth();
    // Hit lists are reused from one life to the next: a few entries each, kept.
    ObstacleHitList.reserve(8);
    BallBucketsHitList.reserve(4);
}

void Ball::SetPoolObjectState(PoolObjectState state)
{
    const PoolObjectState old = m_PoolObjectState;
    m_PoolObjectState = state;
    if (state != old) OnPoolObjectStateChanged.Invoke(*this, state, old);
}

void Ball::Reset()
{
    if (m_feverLevel != 0) FeverOff(); // a ball back from a fever starts its new life plain
    if (Rigidbody2D* rb = m_Rigidbody.Get()) {
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    if (!m_Trail.empty())
        if (TrailRenderer* trail = m_Trail[0].Get()) {
            trail->SetEnabled(false);
            trail->Clear();
        }
    // Shown again 0.5 s later by the ball manager's walk over the balls in play (no timed
    // sequence per ball: bringing a ball into play allocates nothing).
    m_trailShowTime = engine().time().time() + kTrailDelay;
    if (m_ScreenWidth <= 0)
        if (LevelManager* lm = LevelManager::Instance()) {
            // The level manager may have been created after this ball: take its width now.
            m_LevelManager = lm;
            m_ScreenWidth = lm->HalfScreenWidth();
        }
    m_BallValue = 1;
    m_CarriedBalls = 1;
    m_restAnchored = false; // placed after this: the first TrackRest anchors it
    m_restSince = engine().time().time();
    m_IsInside = false;
    gameObject().SetParent(nullptr);
    m_IsAlreadyTeleported = false;
    m_RadiusCollider = 0; // applied by Init, which follows
    ObstacleHitList.clear();
    BallBucketsHitList.clear();
}

void Ball::Init()
{
    m_RadiusCollider = kColliderRadius;
    if (CircleCollider2D* c = m_Collider.Get()) c->SetRadius(m_RadiusCollider);
}

void Ball::DoChecks(const std::function<void(Ball&)>& ballToDeactivate)
{
    GameObject& o = gameObject();
    if (o.IsDestroyed()) return;
    LevelManager* lm = m_LevelManager.Get();
    if (!lm) return;
    const FinalBallBucket* finalBucket = lm->FinalBallBucket.Get();
    if (!finalBucket) return;

    if (m_IsInside)
        if (Rigidbody2D* rb = m_Rigidbody.Get()) {
            const Vec2 v = rb->velocity();
            if (v.y > 0) rb->SetVelocity({v.x, 0});
        }

    const Vec3 p = o.transform().position();
    const float bottom = finalBucket->transform().position().y - kBelowFinalBucket;
    // Without a known screen width the sides are not checked, rather than losing every ball.
    const bool outside = m_ScreenWidth > 0 && (p.x > m_ScreenWidth || p.x < -m_ScreenWidth);
    const bool lost = p.y > kTopLimit || p.y < bottom || outside;
    if (lost && ballToDeactivate) ballToDeactivate(*this);
}

void Ball::MakeMeInsideBucket(Component& _BallBucket)
{
    m_IsInside = true;
    gameObject().SetActive(false);
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetBodyType(RigidbodyType2D::Kinematic);
    gameObject().SetParent(&_BallBucket.gameObject());
}

void Ball::FreezeMeInsideBucket(Component& _BallBucket)
{
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetBodyType(RigidbodyType2D::Kinematic);
    gameObject().SetParent(&_BallBucket.gameObject());
    if (!m_Trail.empty())
        if (TrailRenderer* trail = m_Trail[0].Get()) trail->SetEnabled(false);
}

void Ball::UnfreezeMeInsideBucket()
{
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetBodyType(RigidbodyType2D::Dynamic);
    gameObject().SetParent(nullptr);
}

void Ball::ReleaseMe(const Transform& m_PositionStart, const Transform& m_PositionEnd)
{
    gameObject().SetActive(true);
    m_IsAlreadyTeleported = false;
    transform().SetPosition(m_PositionStart.position());
    // The end point in the ball's parent space, so the move follows a moving bucket.
    const Transform* parent = transform().parent();
    const Vec3 end =
        parent ? parent->InverseTransformPoint(m_PositionEnd.position()) : m_PositionEnd.position();
    Ref<Ball> self(this);
    Tweens::LocalMove(gameObject(), end, kReleaseDuration).OnComplete([self] {
        if (Ball* b = self.Get()) b->ReleaseAnimationEnd();
    });
    Init();
}

void Ball::ReleaseAnimationEnd()
{
    gameObject().SetParent(nullptr);
    if (Rigidbody2D* rb = m_Rigidbody.Get()) {
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        // A drop from perfectly still would balance for ever on a pole's tip right below the spout
        // (levels were lost that way); a tipping cup never pours that cleanly.
        rb->SetVelocity({Random::Range(-kReleaseDrift, kReleaseDrift), 0});
    }
    m_IsInside = false;
}

bool Ball::HasHit(const Obstacle* obstacle) const
{
    return std::any_of(ObstacleHitList.begin(), ObstacleHitList.end(),
                       [obstacle](const Ref<Obstacle>& o) { return o == obstacle; });
}

void Ball::ThrowMe(Vec3 m_Velocity, float m_Timing)
{
    if (CircleCollider2D* c = m_Collider.Get()) c->SetEnabled(false);
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetVelocity({m_Velocity.x, m_Velocity.y});
    (void)StartCoroutine(ReenableColliderLater(m_Timing));
}

Task Ball::ReenableColliderLater(float delay)
{
    co_await wait(delay);
    if (CircleCollider2D* c = m_Collider.Get()) c->SetEnabled(true);
}

void Ball::TeleportMe(Vec3 goalPosition, Vec2 goalSize, float _CoefPositionX)
{
    if (m_IsAlreadyTeleported) return;
    m_IsAlreadyTeleported = true;
    if (CircleCollider2D* c = m_Collider.Get()) c->SetEnabled(false);
    if (Rigidbody2D* rb = m_Rigidbody.Get()) {
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
    }
    const float r = Random::Range(-0.5f, 0.5f);
    const Vec3 target{goalPosition.x + goalSize.x * _CoefPositionX * 0.5f,
                      goalPosition.y + r * goalSize.y - 0.5f, goalPosition.z};
    (void)StartCoroutine(TeleportLater(target));
}

Task Ball::TeleportLater(Vec3 target)
{
    co_await nextFrame();
    transform().SetPosition(target);
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetBodyType(RigidbodyType2D::Dynamic);
    if (CircleCollider2D* c = m_Collider.Get()) c->SetEnabled(true);
    if (TrailRenderer* trail = m_TrailRenderer.Get()) trail->Clear();
}

void Ball::HitBumper(Vec2 _Direction)
{
    if (Rigidbody2D* rb = m_Rigidbody.Get()) rb->SetVelocity(_Direction);
}

void Ball::SetRendererColor(Color color)
{
    for (const Ref<Renderable>& r : m_Renderer)
        if (Renderable* renderer = r.Get()) renderer->SetColor(color);
}

void Ball::TintForFever(int level)
{
    if (level < 0) return;
    m_feverLevel = level;
    if (size_t(level) < m_ColorFever.size()) SetRendererColor(m_ColorFever[size_t(level)]);
}

void Ball::FeverOn(int m_FeverStep)
{
    if (m_FeverStep < 1) return;
    const size_t level = size_t(m_FeverStep);
    if (level - 1 < m_Trail.size())
        if (TrailRenderer* t = m_Trail[level - 1].Get()) t->SetEnabled(false);
    if (level < m_Trail.size())
        if (TrailRenderer* t = m_Trail[level].Get()) {
            t->Clear(); // it may still hold the points of an earlier life of the ball
            t->SetEnabled(true);
        }
    TintForFever(m_FeverStep);
    if (m_FxFever) (void)engine().Instantiation(m_FxFever, transform().position(), 0);
}

void Ball::FeverOff()
{
    for (size_t i = 1; i < m_Trail.size(); ++i)
        if (TrailRenderer* t = m_Trail[i].Get()) t->SetEnabled(false);
    ShowTrail();
    TintForFever(0);
}

void Ball::ShowTrail()
{
    if (!m_Trail.empty())
        if (TrailRenderer* t = m_Trail[0].Get()) t->SetEnabled(true);
}

void Ball::UpdateTrail(double now)
{
    if (m_trailShowTime < 0 || now < m_trailShowTime) return;
    m_trailShowTime = -1;
    // A fever trail shown meanwhile stays the only one.
    if (m_feverLevel == 0) ShowTrail();
}

void Ball::TrackRest(double now)
{
    const Vec3 p = transform().position();
    const Vec2 here{p.x, p.y};
    if (!m_restAnchored || (here - m_restAnchor).SqrLength() > kRestRadius * kRestRadius) {
        m_restAnchor = here;
        m_restSince = now;
        m_restAnchored = true;
    }
}

} // namespace bc
