#include "content/TemplatesBall.h"

#include "content/SkinPictures.h"
#include "core/GameLayers.h"
#include "gameplay/Ball.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace bc {

namespace {
constexpr int kBallDepth = 20;
constexpr int kTrailDepth = 19; // under the ball
} // namespace

Template BallTemplate(BallLook look)
{
    // Without a skin of its own the ball is the classic one: a body with a shine and a soft shadow.
    if (!look.picture) {
        static const std::shared_ptr<const ShapePicture> classic =
            SkinPictures::BallPicture({.pattern = SkinPictures::BallPattern::Plain,
                                       .colors = {look.skin},
                                       .outline = std::nullopt,
                                       .glow = std::nullopt,
                                       .highlight = true,
                                       .shadow = true});
        look.picture = classic;
    }
    return [look](GameObject& root) {
        root.name = "Ball";
        root.tag = "Ball";
        root.layer = GameLayers::Ball;

        auto& body = root.AddComponent<Rigidbody2D>();
        body.SetBodyType(RigidbodyType2D::Dynamic);
        auto& collider = root.AddComponent<CircleCollider2D>();
        collider.SetRadius(0.5f);
        collider.SetFriction(0.1f);
        collider.SetBounciness(0.15f);

        auto& shape = root.AddComponent<ShapeRenderer>();
        shape.kind = look.picture ? ShapeKind::Picture : ShapeKind::Circle;
        shape.size = {1, 1};
        shape.SetPicture(look.picture);
        shape.SetDepth(kBallDepth);
        shape.SetColor(look.skin);

        auto& ball = root.AddComponent<Ball>();
        for (size_t level = 0; level < look.trailColors.size(); ++level) {
            auto& trail = root.AddComponent<TrailRenderer>();
            trail.time = level == 0 ? 0.2f : 0.35f;
            trail.startWidth = level == 0 ? 0.35f : 0.6f;
            trail.SetDepth(kTrailDepth);
            trail.SetColor(look.trailColors[level]);
            trail.SetEnabled(level == 0);
            ball.m_Trail.emplace_back(&trail);
        }
        ball._mesh = &shape;
        ball.m_Renderer = {Ref<ShapeRenderer>(&shape)};
        ball.m_Rigidbody = &body;
        ball.m_Collider = &collider;
        ball.m_TrailRenderer = ball.m_Trail.front();
        ball.m_ColorFever.assign(look.feverColors.begin(), look.feverColors.end());
        ball.m_FxFever = BallFeverFxTemplate(look.feverColors.back());
    };
}

Template BallFeverFxTemplate(Color color)
{
    return [color](GameObject& root) {
        root.name = "FxFever";
        auto& burst = root.AddComponent<ParticleBurst>();
        burst.maxParticles = 12;
        burst.emitOnEnable = 8;
        burst.destroyWhenDone = true;
        burst.startSize = 0.25f;
        burst.speedMin = 1.5f;
        burst.speedMax = 3.0f;
        burst.colors = {color};
        burst.SetDepth(kBallDepth + 1);
    };
}

void ApplyBallLayerMatrix(PhysicsWorld& physics)
{
    // Balls meet only balls of their own layer, so a stream of balls spread over the four layers
    // in turn makes a quarter of the ball-to-ball contacts. Measured with BM_PlayFrameMatrix
    // (bench/PlayBench.cpp, Release, 600 balls pouring through a step with gates, 0.03 s steps),
    // one frame: every ball layer meeting every other 6.3 ms; own layer only 1.2 ms; other layers
    // only (what the four layers give once each ignores itself) 2.8 ms; no ball contact 0.07 ms
    // (but balls then heap up on the tops of walls, as nothing pushes them off). The ball manager
    // switches each layer with itself on at start and off when a final bucket bursts on tiers
    // that ask for it, which then removes ball contacts altogether.
    for (int a : GameLayers::BallLayers)
        for (int b : GameLayers::BallLayers)
            if (a != b) physics.IgnoreLayerCollision(a, b, true);
}

} // namespace bc
