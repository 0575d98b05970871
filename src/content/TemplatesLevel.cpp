#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "gameplay/Ballshrinker.h"
#include "gameplay/DestroyLostBalls.h"
#include "gameplay/Multiplicator.h"
#include "levelgen/LevelStep.h"
#include "meta/SwitchThemeByCohort.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"
#include "player/PitStopController.h"
#include "player/PitStopDisablePoint.h"
#include "player/PitStopEndPoint.h"
#include "player/PitStopStarCollectible.h"
#include "player/PitStopStartPoint.h"

#include <cmath>
#include <vector>

namespace bc {

using namespace TemplateParts;

void BuildLevelStep(GameObject& root)
{
    root.name = "LevelStep";
    auto& step = root.AddComponent<LevelStep>();
    step.m_Heigth = 39;
    step.m_Width = 15;
}

void BuildWall(GameObject& root)
{
    // One unit tall from the origin, one unit thick on the outer (-x) side of its line; the layout
    // stretches it to the step's height and mirrors the right one.
    root.name = "Wall";
    SwitchThemeByCohort& themeSwitch = ThemeSwitch(root);
    ThemedShape(themeSwitch, root, ShapeKind::Box, {1, 1}, {-0.5f, 0.5f}, DecorMaterial(root, 1),
                Palette::Wall, Depth::Wall);
    // A shaded band along the side facing the course gives the wall some depth in any colour.
    GameObject& edge = Child(root, "Edge");
    Shape(edge, ShapeKind::Box, {0.16f, 1}, {-0.08f, 0.5f}, Palette::Shade, Depth::Wall);
    Box(root, {1, 1}, {-0.5f, 0.5f});
}

void BuildGlissiere(GameObject& root)
{
    // One unit long along its up direction, half a unit thick on its -x side, which the layout's
    // scale turns to the underside of the slope.
    root.name = "Glissiere";
    SwitchThemeByCohort& themeSwitch = ThemeSwitch(root);
    ThemedShape(themeSwitch, root, ShapeKind::Box, {0.5f, 1}, {-0.25f, 0.5f}, DecorMaterial(root, 1),
                Palette::Wall, Depth::Wall);
    // The underside in shade.
    GameObject& edge = Child(root, "Edge");
    Shape(edge, ShapeKind::Box, {0.16f, 1}, {-0.42f, 0.5f}, Palette::Shade, Depth::Wall);
    Box(root, {0.5f, 1}, {-0.25f, 0.5f});
}

void BuildBallShrinker(GameObject& root)
{
    // A band across the level; balls crossing it shrink.
    root.name = "BallShrinker";
    Shape(root, ShapeKind::Box, {30, 0.12f}, {}, Palette::Shrinker, Depth::Decor);
    Box(root, {30, 0.5f}, {}, true);
    root.AddComponent<Ballshrinker>();
}

void BuildDestroyLostBall(GameObject& root)
{
    // Just under a bucket: a ball squeezed out below it is taken out of play.
    root.name = "DestroyLostBall";
    Box(root, {2, 0.5f}, {}, true);
    root.AddComponent<DestroyLostBalls>();
}

void BuildFond(GameObject& root)
{
    // One unit tall from the origin upwards, one unit wide, centred on x.
    // A faint band over the background marks the course; the themed look takes the theme's decor.
    root.name = "Fond";
    ThemedShape(ThemeSwitch(root), root, ShapeKind::Box, {1, 1}, {0, 0.5f}, nullptr, Palette::Decor,
                Depth::Background);
}

namespace {

/// A solid bar of the pit stop from `from` to `to` (its centre line), drawn in its colour.
GameObject& PitStopBar(GameObject& parent, const char* name, Vec2 from, Vec2 to, float thickness)
{
    const Vec2 d = to - from;
    const Vec2 center = (from + to) * 0.5f;
    GameObject& o = Child(parent, name, {center.x, center.y, 0});
    o.transform().SetLocalRotation(kRad2Deg * std::atan2(d.y, d.x));
    // A little longer than the line, so that bars meeting at a corner leave no gap.
    const Vec2 size{d.Length() + thickness, thickness};
    Shape(o, ShapeKind::Box, size, {}, Palette::PitStop, Depth::Wall);
    Box(o, size);
    return o;
}

/// A trigger area of the pit stop on its own object, for the component that reacts to it.
GameObject& PitStopArea(GameObject& parent, const char* name, Vec2 center, Vec2 size, float rotation = 0)
{
    GameObject& o = Child(parent, name, {center.x, center.y, 0});
    o.transform().SetLocalRotation(rotation);
    Box(o, size, {}, true);
    return o;
}

/// A five-pointed star of outer radius `r`.
std::vector<Vec2> StarPoints(float r)
{
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = kDeg2Rad * (90.0f + 36.0f * float(i));
        const float radius = i % 2 ? r * 0.45f : r;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

} // namespace

void BuildPitStop(GameObject& root)
{
    // A closed pipe in the strip of the level along the right wall, 2.5 wide, under the first
    // bucket's drop (local y 1.4) and more than a ball above the top of the obstacle field (local
    // y -2.75), so that no ball can be held between the two. Its lid slopes down towards the
    // middle of the level: balls the pipe does not take roll off it and fall on. The mouth lies on
    // the lid where the bucket, pushed all the way right, pours (local x -1).
    root.name = "PitStop";
    auto& pit = root.AddComponent<PitStopController>();

    // The lid runs from (-2.4, 0.05) up to the wall at (1.25, 1.45).
    constexpr Vec2 kLidLow{-2.4f, 0.05f};
    constexpr Vec2 kLidHigh{1.25f, 1.45f};
    const Vec2 lid = kLidHigh - kLidLow;
    const float lidAngle = kRad2Deg * std::atan2(lid.y, lid.x);
    const Vec2 across{-std::sin(kDeg2Rad * lidAngle), std::cos(kDeg2Rad * lidAngle)};

    GameObject& back = Child(root, "PipeBack", {0, 0, 0.1f});
    ShapeRenderer& inside =
        Shape(back, ShapeKind::Polygon, {1, 1}, {}, Palette::PitStopInside, Depth::Wall - 1);
    inside.SetPoints({{-1.1f, 0.5f}, {1.25f, 1.45f}, {1.25f, -1.65f}, {-1.1f, -1.65f}});
    PitStopBar(root, "Lid", kLidLow, kLidHigh, 0.3f);
    PitStopBar(root, "WallLeft", {-1.0f, 0.45f}, {-1.0f, -1.55f}, 0.2f);
    PitStopBar(root, "Floor", {-1.0f, -1.55f}, {1.25f, -1.55f}, 0.2f);
    PitStopBar(root, "WallRight", {1.15f, -1.65f}, {1.15f, 1.45f}, 0.2f);
    // Straight sides more than two balls apart: balls inside do not wedge across the pipe.
    pit.m_pipeInside = {{-0.9f, 0.43f}, {1.05f, 1.2f}, {1.05f, -1.45f}, {-0.9f, -1.45f}};
    // Where the balls come back out, pointing into the level.
    GameObject& outlet = Child(root, "Outlet", {-1.25f, -1.3f, 0});
    Shape(outlet, ShapeKind::RoundedBox, {0.4f, 0.45f}, {}, Palette::PitStop, Depth::Wall).cornerRadius =
        0.12f;

    // The mouth: a band just above the lid's lower part, stopping short of its low end.
    GameObject& mouth = PitStopArea(root, "Mouth", kLidLow + lid * (1.7f / lid.Length()) + across * 0.3f,
                                    {3.0f, 0.35f}, lidAngle);
    pit._startPoint = &mouth.AddComponent<PitStopStartPoint>();
    pit.m_mouthCatchX = {-2.2f, -0.6f};
    // Past the lid's low end, where a ball the mouth did not take falls on.
    GameObject& passedBy = PitStopArea(root, "PassedBy", {-2.8f, -0.2f}, {0.6f, 0.8f});
    pit._disableEntrance = &passedBy.AddComponent<PitStopDisablePoint>();

    // Open: the lid glows and arrows point into the pipe. Unavailable: the lid is greyed.
    GameObject& open = Child(root, "OfferOpen", {0, 0, -0.05f});
    GameObject& glow =
        Child(open, "Glow", {(kLidLow.x + kLidHigh.x) * 0.5f, (kLidLow.y + kLidHigh.y) * 0.5f, 0});
    glow.transform().SetLocalRotation(lidAngle);
    Shape(glow, ShapeKind::Box, {lid.Length(), 0.3f}, {}, Palette::PitStopOpen, Depth::Wall + 1);
    for (float x : {-1.6f, -0.6f}) {
        GameObject& arrow = Child(open, "Arrow", {x, 0.05f + (x - kLidLow.x) * lid.y / lid.x + 0.55f, 0});
        ShapeRenderer& a =
            Shape(arrow, ShapeKind::Polygon, {1, 1}, {}, Palette::PitStopOpen, Depth::Obstacle);
        a.SetPoints({{-0.22f, 0.15f}, {0.22f, 0.15f}, {0, -0.15f}});
    }
    pit._pipeStartArea = {Ref<GameObject>(open)};
    GameObject& closed = Child(root, "OfferUnavailable", {0, 0, -0.05f});
    GameObject& grey =
        Child(closed, "Grey", {(kLidLow.x + kLidHigh.x) * 0.5f, (kLidLow.y + kLidHigh.y) * 0.5f, 0});
    grey.transform().SetLocalRotation(lidAngle);
    Shape(grey, ShapeKind::Box, {lid.Length(), 0.3f}, {}, Palette::PitStopClosed, Depth::Wall + 1);
    pit._pipeUnavailable = {Ref<GameObject>(closed)};

    // Inside, top to bottom: where a ball comes in (already touching the gate), the gate, the
    // star, the bottom. The copies the gate makes appear from 1.5 below to 0.5 above the ball.
    pit._ballStartTransport = &Child(root, "BallStart", {0.4f, 0.15f, 0});
    GameObject& gate = PitStopArea(root, "Multiplier", {0.075f, -0.35f}, {1.95f, 0.3f});
    gate.tag = "Obstacle";
    Shape(gate, ShapeKind::RoundedBox, {1.85f, 0.35f}, {}, Palette::PitStopGate, Depth::Obstacle)
        .cornerRadius = 0.1f;
    GameObject& gateText = Child(gate, "Text", {0, 0, -0.1f});
    auto& multiplier = gate.AddComponent<Multiplicator>();
    multiplier.m_operatorText = &TemplateParts::Text(gateText, "", 0.3f, Palette::Text);
    pit._multiplier = &multiplier;

    GameObject& star = PitStopArea(root, "Star", {0.45f, -0.95f}, {0.9f, 0.45f});
    Shape(star, ShapeKind::Polygon, {1, 1}, {}, Palette::Star, Depth::Obstacle).SetPoints(StarPoints(0.32f));
    GameObject& amount = Child(star, "Amount", {0, -0.03f, -0.1f});
    auto& pickup = star.AddComponent<PitStopStarCollectible>();
    pickup._starAmount = &TemplateParts::Text(amount, "", 0.26f, Palette::DarkText);
    pickup.m_fxObject = [](GameObject& fx) {
        fx.name = "StarBurst";
        auto& burst = fx.AddComponent<ParticleBurst>();
        burst.emitOnEnable = 14;
        burst.maxParticles = 14;
        burst.colors = {Palette::Star, Color::White()};
        burst.startSize = 0.25f;
        burst.speedMin = 1.5f;
        burst.speedMax = 3.0f;
        burst.lifetimeMin = 0.3f;
        burst.lifetimeMax = 0.6f;
        burst.destroyWhenDone = true;
        burst.SetDepth(Depth::Effect);
    };
    pit._stars = {Ref<PitStopStarCollectible>(pickup)};

    GameObject& bottom = PitStopArea(root, "PipeEnd", {0.075f, -1.25f}, {1.95f, 0.4f});
    pit._endPoint = &bottom.AddComponent<PitStopEndPoint>();
    pit._ballEndTransport = &Child(root, "BallEnd", {-1.75f, -1.3f, 0});
    pit.m_exitVelocity = {-1.5f, 0};
}

} // namespace bc
