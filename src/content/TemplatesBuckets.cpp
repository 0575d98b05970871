#include "content/TemplatesBuckets.h"

#include "content/TemplateParts.h"
#include "core/GameLayers.h"

#include "gameplay/BallCollectFX.h"
#include "gameplay/BreakableWallPart.h"
#include "meta/SwitchThemeByCohort.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "player/AnimCamera.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"
#include "player/FinalBreakableWall.h"
#include "player/LevelCameraFit.h"
#include "player/MultiplierBucket.h"
#include "player/ShakeCam.h"

#include <array>
#include <cmath>
#include <initializer_list>

namespace bc {

using namespace TemplateParts;

namespace {

/// A solid (or trigger) box on its own child, drawn when `color` is given.
BoxCollider2D& Block(GameObject& parent, const char* name, Vec2 center, Vec2 size,
                     const Color* color = nullptr, int drawDepth = Depth::Bucket, float rotation = 0)
{
    GameObject& o = Child(parent, name, {center.x, center.y, 0});
    o.transform().SetLocalRotation(rotation);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    if (color) Shape(o, ShapeKind::Box, size, {}, *color, drawDepth);
    return box;
}

/// A solid box whose look follows the theme: the classic look in the shared decor material.
BoxCollider2D& ThemedBlock(SwitchThemeByCohort& themeSwitch, GameObject& parent, const char* name,
                           Vec2 center, Vec2 size, Color fallback, int drawDepth, float rotation = 0)
{
    BoxCollider2D& box = Block(parent, name, center, size, nullptr, drawDepth, rotation);
    ThemedShape(themeSwitch, box.gameObject(), ShapeKind::Box, size, {}, DecorMaterial(parent, 1), fallback,
                drawDepth);
    return box;
}

/// Passes the moment its object is shown on to a burst that outlives it: the catch effects of the
/// final cup are shown for a tenth of a second, too short for sparks to fly.
class EmitWhenShown : public Component {
public:
    Ref<ParticleBurst> m_Target;
    int m_Count = 3;
    /// Sparks start anywhere this far either side of the object.
    float m_Spread = 1.5f;

protected:
    void Awake() override { m_seed = static_cast<uint32_t>(gameObject().CreationIndex() * 2654435761u) | 1u; }
    void OnEnable() override
    {
        ParticleBurst* target = m_Target.Get();
        if (!target) return;
        // The sparks' own little sequence: the game's random numbers are left alone.
        m_seed = m_seed * 1664525u + 1013904223u;
        const float u = float(m_seed >> 8) / float(1u << 24);
        target->Emit(m_Count, transform().position().xy() + Vec2{(u * 2 - 1) * m_Spread, 0});
    }

private:
    uint32_t m_seed = 1;
};

WorldText& Label(GameObject& o, float size)
{
    auto& t = o.AddComponent<WorldText>();
    t.fontSize = size;
    t.SetColor(Palette::Text);
    t.SetDepth(Depth::Text);
    return t;
}

/// A puff of particles played each time the object is shown.
ParticleBurst& Puff(GameObject& o, int count, std::initializer_list<Color> colors, float size, float speed)
{
    auto& p = o.AddComponent<ParticleBurst>();
    p.emitOnEnable = count;
    p.colors = colors;
    p.startSize = size;
    p.speedMin = speed * 0.5f;
    p.speedMax = speed;
    p.lifetimeMin = 0.3f;
    p.lifetimeMax = 0.6f;
    p.SetDepth(Depth::Effect);
    return p;
}

/// A spawned effect that removes itself once played.
Template SpawnedPuff(int count, std::initializer_list<Color> colors, float size, float speed)
{
    std::vector<Color> palette(colors);
    return [count, palette, size, speed](GameObject& root) {
        ParticleBurst& p = Puff(root, count, {}, size, speed);
        p.colors = palette;
        p.maxParticles = count;
        p.destroyWhenDone = true;
    };
}

/// Grows its object from `from` to full size each time it is shown. Replaying a tween would cost
/// a heap call per catch effect; this costs nothing.
class ScalePop : public Component {
public:
    float from = 0.3f;
    float duration = 0.2f;

protected:
    void OnEnable() override
    {
        m_start = engine().time().time();
        transform().SetLocalScale({from, from, from});
    }
    void Update() override
    {
        const float t = static_cast<float>((engine().time().time() - m_start) / duration);
        const float s = math::Lerp(from, 1.0f, easing::Evaluate(Ease::OutQuad, math::Clamp01(t)));
        transform().SetLocalScale({s, s, s});
    }

private:
    double m_start = 0;
};

/// While its bucket pours (the colliders are off and balls are left) the cup leans past its tip and
/// rocks a little, so the pour reads at a glance; when the pour ends it comes back with the bucket.
/// Only the drawing moves: the colliders are off all the while and the spout is not on the cup.
class PourTilt : public Component {
public:
    Ref<BallBucket> m_Bucket;
    Ref<GameObject> m_Cup;
    /// Degrees past the tip, and the rocking about that lean.
    float m_Lean = -32;
    float m_Rock = 5;
    float m_RockPerSecond = 2.2f;

protected:
    void Update() override
    {
        const BallBucket* bucket = m_Bucket.Get();
        GameObject* cup = m_Cup.Get();
        if (!bucket || !cup) return;
        const Collider2D* first = bucket->m_ColliderList.empty() ? nullptr : bucket->m_ColliderList[0].Get();
        const bool pouring = first && !first->enabled() && bucket->NbBallInsideBuffer > 0;
        const float t = float(engine().time().time());
        const float target = pouring ? m_Lean + m_Rock * std::sin(2 * kPi * m_RockPerSecond * t) : 0.0f;
        const float dt = engine().time().deltaTime();
        m_angle += (target - m_angle) * (1 - std::exp(-dt / 0.15f));
        if (!pouring && std::fabs(m_angle) < 0.01f) m_angle = 0;
        if (cup->transform().localRotation() != m_angle) cup->transform().SetLocalRotation(m_angle);
    }

private:
    float m_angle = 0;
};

/// Keeps a renderer off while another one is on: the vignette gives way to the themes' backdrop,
/// which is shaded itself, so a frame never pays for two layers over the whole picture.
class ShownWithout : public Component {
public:
    Ref<Renderable> m_Renderer;
    Ref<Renderable> m_Unless;

protected:
    void LateUpdate() override
    {
        Renderable* renderer = m_Renderer.Get();
        if (!renderer) return;
        const Renderable* other = m_Unless.Get();
        const bool show = !(other && other->isActiveAndEnabled());
        if (renderer->enabled() != show) renderer->SetEnabled(show);
    }
};

/// The flash where a step bucket catches a ball: a ring popping out over the effect's time. The
/// bucket scales the root to its cup; the ring scales itself inside it.
void MakeBallCollectFx(GameObject& root)
{
    root.name = "BallCollectFX";
    GameObject& ring = Child(root, "Ring");
    Shape(ring, ShapeKind::Circle, {0.8f, 0.8f}, {0, -0.5f}, Color::White().WithAlpha(0.5f), Depth::Effect);
    ring.AddComponent<ScalePop>().duration = BallBucket::kFxDuration;
    root.AddComponent<BallCollectFX>();
}

/// The final cup, hanging below its rim at the ending's origin, sized by FinalBallBucket.Init
/// (3 × 3 world units per local unit). It is wider than a step bucket: it holds up to the tier's
/// threshold of balls, and in the pachinko ending it catches the last step without its slides.
FinalBallBucket& MakeCup(GameObject& ending, bool pachinko)
{
    constexpr float kWidth = 4.6f;
    constexpr float kWall = 0.05f;
    constexpr float kDeepest = 4.0f;
    GameObject& root = Child(ending, "FinalBucket");
    auto& bucket = root.AddComponent<FinalBallBucket>();
    bucket.IsPachinko = pachinko;
    bucket.m_HauteurStepMax = kDeepest;
    SwitchThemeByCohort& themeSwitch = ThemeSwitch(root);
    bucket.m_ThemeSwitcher = Ref<SwitchThemeByCohort>(&themeSwitch);
    // Where balls land: sparks fly up from the floor.
    GameObject& landing = Child(root, "LandingSparks", {0, 0, -0.2f});
    auto& sparks = landing.AddComponent<ParticleBurst>();
    sparks.maxParticles = 60;
    sparks.colors = {Color::White(), Palette::Star, Color::Hex(0xFFF3B0)};
    sparks.startSize = 0.3f;
    sparks.speedMin = 3;
    sparks.speedMax = 6.5f;
    sparks.spreadDegrees = 110;
    sparks.lifetimeMin = 0.35f;
    sparks.lifetimeMax = 0.7f;
    sparks.SetDepth(Depth::Effect);
    const Ref<ParticleBurst> sparksRef(&sparks);
    bucket.m_FxBallCollected = [sparksRef](GameObject& fx) {
        Puff(fx, 5, {Color::White(), Palette::Star}, 0.25f, 3).maxParticles = 5;
        fx.AddComponent<EmitWhenShown>().m_Target = sparksRef;
    };
    bucket.m_FxWin = SpawnedPuff(80, {Palette::Star, Color::White(), Color::Hex(0x3FCF8E)}, 0.45f, 9);
    bucket.m_FxStarCompleted = SpawnedPuff(24, {Palette::Star, Color::White()}, 0.3f, 5);
    bucket.m_FxBucketExplosion = SpawnedPuff(60, {Palette::FinalCup, Palette::Ground}, 0.5f, 8);

    GameObject& cup = Child(root, "Cup");
    // The walls and the inside stretch down with the floor (their node's y scale is 1 + depth).
    GameObject& walls = Child(cup, "NColliders");
    Shape(walls, ShapeKind::Box, {kWidth, 1}, {0, -0.5f}, Palette::FinalInside, Depth::Bucket - 1);
    for (float side : {-1.0f, 1.0f})
        ThemedBlock(themeSwitch, walls, "CupWall", {side * kWidth / 2, -0.5f}, {kWall, 1}, Palette::FinalCup,
                    Depth::Bucket);
    // The floor node sits at the rim and carries the floor one cup height down.
    GameObject& n1 = Child(cup, "N1");
    ThemedBlock(themeSwitch, n1, "Floor", {0, -1}, {kWidth + kWall, kWall}, Palette::FinalCup, Depth::Bucket);
    GameObject& n2 = Child(cup, "N2");
    Block(n2, "LowerFloor", {0, -1}, {kWidth + kWall, kWall});
    // The catch area is not part of the cup: it keeps counting after the cup has burst.
    GameObject& trigger = Child(root, "NColliderTrigger");
    BoxCollider2D& area = Block(trigger, "CatchArea", {0, -0.5f}, {kWidth - kWall, 1});
    area.SetTrigger(true);
    area.gameObject().AddComponent<BucketTrigger>().m_Bucket = &bucket;

    GameObject& text = Child(ending, "TextNbrBalls", {0, 1.3f, -0.1f});
    bucket.m_TextNbrBalls = &Label(text, 1.1f);
    text.SetActive(false);

    // The star row: a small world canvas above the score, faded in with the first progress.
    GameObject& row = Child(ending, "Stars", {0, 3.0f, -0.1f});
    row.transform().SetLocalScale({0.01f, 0.01f, 1});
    auto& canvas = row.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.worldCanvasSize = {460, 150};
    canvas.sortingOrder = Depth::Text;
    auto& group = row.AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    bucket.m_GroupStars = &group;
    for (int i = 0; i < 3; ++i) {
        const Vec3 at{-150.0f + 150.0f * static_cast<float>(i), 0, 0};
        GameObject& back = Child(row, "StarBackground", at);
        back.AddComponent<UIRect>().SetSizeDelta({120, 120});
        auto& empty = back.AddComponent<UIImage>();
        empty.SetShape(SpriteShape::Star);
        empty.SetColor(Palette::StarEmpty);
        GameObject& star = Child(row, "Star", at);
        star.AddComponent<UIRect>().SetSizeDelta({120, 120});
        auto& gauge = star.AddComponent<UIImage>();
        gauge.SetShape(SpriteShape::Star);
        gauge.SetColor(Color::White());
        gauge.SetFillMethod(ImageFillMethod::Vertical);
        gauge.SetFillAmount(0);
        gauge.fillFollowSeconds = 0.15f;
        bucket.m_ImageStar[size_t(i)] = &gauge;
    }
    bucket.m_ColorStarCompleted = Palette::Star;

    bucket.m_CupObject = &cup;
    bucket.m_N1 = &n1;
    bucket.m_N2 = &n2;
    bucket.m_NColliders = &walls;
    bucket.m_NColliderTrigger = &trigger;
    return bucket;
}

} // namespace

void BuildBallBucket(GameObject& root)
{
    constexpr float kWall = 0.12f;
    root.name = "BallBucket";
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    // A drag lands in one physics step, as the touch control expects. The controlled bucket holds
    // no physical ball and its colliders are off while it pours, so it pushes nothing.
    body.maxMoveSpeed = 1000;
    auto& bucket = root.AddComponent<BallBucket>();
    bucket.m_Rigidbody = &body;
    bucket.m_FxBallCollected = MakeBallCollectFx;

    // Pivot at the rim, where the slides above end; the cup hangs below it. N1 bounces, N2 tips
    // over (the cup swings aside and its mouth pours at the pivot), N3 takes the bucket's size.
    GameObject& n1 = Child(root, "N1");
    GameObject& n2 = Child(n1, "N2");
    GameObject& n3 = Child(n2, "N3");
    BoxCollider2D& left = Block(n3, "WallLeft", {-0.5f, -0.5f}, {kWall, 1});
    BoxCollider2D& right = Block(n3, "WallRight", {0.5f, -0.5f}, {kWall, 1});
    BoxCollider2D& bottom = Block(n3, "Bottom", {0, -1}, {1 + kWall, kWall});
    BoxCollider2D& area = Block(n3, "CatchArea", {0, -0.5f}, {1 - 2 * kWall, 0.9f});
    area.SetTrigger(true);
    bucket.m_N1 = &n1;
    bucket.m_N2 = &n2;
    bucket.m_N3 = &n3;
    bucket.m_Collider = &bottom;
    bucket.m_ColliderList = {Ref<Collider2D>(&left), Ref<Collider2D>(&right), Ref<Collider2D>(&bottom),
                             Ref<Collider2D>(&area)};
    bucket.m_modeContent = &Child(n3, "ModeContent");

    // The spout does not tip: balls come out under the middle of the cup and fall from there.
    bucket.m_PositionBallOut1 = &Child(root, "PositionBallOut1", {0, -1.5f});
    bucket.m_PositionBallOut2 = &Child(root, "PositionBallOut2", {0, -3.6f});

    // Turned against N2's tip, so it keeps pointing straight down from the spout.
    GameObject& aim = Child(n2, "LigneViseur");
    ShapeRenderer& line = Shape(aim, ShapeKind::Line, {1, 1}, {}, Palette::Aim, Depth::Bucket - 2);
    line.SetPoints({{0, -3.6f}, {0, -24}});
    line.lineWidth = 0.08f;
    aim.SetActive(false);
    bucket.m_LigneViseur = &aim;
    bucket.m_SpriteLigneViseur = &line;

    GameObject& text = Child(root, "TextNbrBalls", {0, 1.2f, -0.1f});
    bucket.m_TextNbrBalls = &Label(text, 1.0f);
    text.SetActive(false);

    // A finger hint beside the cup: press and drag.
    GameObject& hand = Child(root, "Hand", {2.1f, -2.2f, -0.1f});
    Shape(hand, ShapeKind::Circle, {0.7f, 0.7f}, {}, Color::White().WithAlpha(0.55f), Depth::Text - 1);
    auto& pulse = hand.AddComponent<TweenAnimation>();
    pulse.type = TweenAnimationType::Scale;
    pulse.endValue = {1.3f, 1.3f, 1};
    pulse.duration = 0.6f;
    pulse.ease = Ease::InOutSine;
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    bucket.m_HandObject = &hand;

    auto& tilt = root.AddComponent<PourTilt>();
    tilt.m_Bucket = &bucket;
    tilt.m_Cup = &n3;
}

Template CupSkinTemplate(std::shared_ptr<const ShapePicture> picture)
{
    return [picture](GameObject& root) {
        root.name = "CupSkin";
        ShapeRenderer& shape =
            Shape(root, ShapeKind::Picture, {1, 1}, {0, -0.5f}, Color::White(), Depth::Bucket);
        shape.SetPicture(picture);
    };
}

void BuildFinalBucket(GameObject& root)
{
    root.name = "FinalEnding";
    FinalBallBucket& bucket = MakeCup(root, false);
    SwitchThemeByCohort& themeSwitch = *bucket.m_ThemeSwitcher;
    // Under the deepest floor (15 units down): what the balls spill onto once the cup bursts.
    GameObject& flat = Child(root, "FlatGround", {0, -17});
    ThemedBlock(themeSwitch, flat, "Ground", {}, {15, 0.5f}, Palette::Ground, Depth::Wall);
    GameObject& steep = Child(root, "SteepGround", {0, -17});
    ThemedBlock(themeSwitch, steep, "Left", {-3.8f, 1}, {7.8f, 0.5f}, Palette::Ground, Depth::Wall, -15);
    ThemedBlock(themeSwitch, steep, "Right", {3.8f, 1}, {7.8f, 0.5f}, Palette::Ground, Depth::Wall, 15);
    steep.SetActive(false);
    bucket.m_FlatGround = &flat;
    bucket.m_SteepGround = &steep;
}

void BuildPachinkoEnding(GameObject& root)
{
    root.name = "PachinkoEnding";
    FinalBallBucket& bucket = MakeCup(root, true);
    SwitchThemeByCohort& themeSwitch = *bucket.m_ThemeSwitcher;
    bucket.CenterPosition = &Child(root, "CenterPosition", {0, -28});

    // The field: below the lower floor (15 units down), the level's width, staggered pegs.
    GameObject& field = Child(root, "PachinkoField");
    for (float side : {-1.0f, 1.0f})
        ThemedBlock(themeSwitch, field, "FieldWall", {side * 7.75f, -28}, {0.5f, 26}, Palette::Ground,
                    Depth::Wall);
    for (int row = 0; row < 7; ++row) {
        const float y = -18.0f - 2.0f * static_cast<float>(row);
        const float offset = (row % 2) ? 0.9f : 0.0f;
        for (float x = -6.3f + offset; x <= 6.4f; x += 1.8f) {
            GameObject& peg = Child(field, "Peg", {x, y});
            peg.AddComponent<CircleCollider2D>().SetRadius(0.3f);
            Shape(peg, ShapeKind::Circle, {0.6f, 0.6f}, {}, Palette::Peg, Depth::Obstacle);
        }
    }
    // A slow turning cross in the middle of the field, started with the lock.
    GameObject& spinner = Child(field, "Spinner", {0, -31});
    Block(spinner, "BarA", {}, {2.4f, 0.2f}, &Palette::Peg, Depth::Obstacle);
    Block(spinner, "BarB", {}, {0.2f, 2.4f}, &Palette::Peg, Depth::Obstacle);
    auto& turn = spinner.AddComponent<TweenAnimation>();
    turn.type = TweenAnimationType::LocalRotate;
    turn.endValue = {0, 0, 360};
    turn.relative = true;
    turn.duration = 4;
    turn.ease = Ease::Linear;
    turn.loops = -1;
    turn.SetEnabled(false);
    bucket._pachinkoAnimations.emplace_back(&turn);

    // Five slots across the bottom; the middle one, where most balls land, counts least.
    constexpr std::array<int, 5> kMultipliers{5, 2, 1, 2, 5};
    for (size_t i = 0; i < kMultipliers.size(); ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i);
        GameObject& slot = Child(field, "Slot", {x, -39.5f});
        slot.AddComponent<BoxCollider2D>().SetSize({2.6f, 1});
        slot.GetComponent<BoxCollider2D>()->SetTrigger(true);
        Shape(slot, ShapeKind::Box, {2.8f, 1.2f}, {}, Palette::Slot.WithAlpha(0.6f), Depth::Bucket);
        auto& multiplier = slot.AddComponent<MultiplierBucket>();
        multiplier.Multiplier = kMultipliers[i];
        multiplier._bucket = &bucket;
        multiplier._system = &Puff(slot, 0, {Palette::Slot, Color::White()}, 0.25f, 5);
        GameObject& text = Child(field, "SlotText", {x, -38, -0.1f});
        multiplier._multiplierText = &Label(text, 0.9f);
        if (i + 1 < kMultipliers.size())
            ThemedBlock(themeSwitch, field, "Divider", {x + 1.5f, -38.5f}, {0.2f, 3}, Palette::Ground,
                        Depth::Wall);
    }
    ThemedBlock(themeSwitch, field, "Bottom", {0, -41}, {16, 0.5f}, Palette::Ground, Depth::Wall);
}

void BuildFinalBreakableWall(GameObject& root)
{
    root.name = "FinalBreakableWall";
    auto& wall = root.AddComponent<FinalBreakableWall>();
    wall.m_WallPartTemplate = [](GameObject& part) {
        auto& p = part.AddComponent<BreakableWallPart>();
        // Balls rest on the segment while it sags: it moves as a kinematic body.
        part.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        // A unit segment from its origin to the right; the layout stretches it to the next one.
        Block(part, "Segment", {0.5f, 0}, {1, 1}, &Palette::WallPart, Depth::Obstacle);
        GameObject& left = Child(part, "BorderLeft");
        Shape(left, ShapeKind::Circle, {0.3f, 1.2f}, {}, Palette::WallPart, Depth::Obstacle + 1);
        GameObject& right = Child(part, "BorderRight", {1, 0});
        Shape(right, ShapeKind::Circle, {0.3f, 1.2f}, {}, Palette::WallPart, Depth::Obstacle + 1);
        p.m_BorderLeft = &left;
        p.m_BorderRight = &right;
    };
    GameObject& hidden = Child(root, "WallPart");
    hidden.SetActive(false);
    wall.m_WallPartObject = &hidden;
    // Sags most in the middle, not at all at the ends.
    wall.m_CurveWall = AnimationCurve{{0, 0, 0, 0}, {0.5f, -1, 0, 0}, {1, 0, 0, 0}};
}

void BuildCameraRig(GameObject& root)
{
    root.name = "CameraRig";
    auto& rig = root.AddComponent<AnimCamera>();
    GameObject& n1 = Child(root, "N1");
    GameObject& n2 = Child(n1, "N2");
    GameObject& n3 = Child(n2, "N3");
    rig.N1 = &n1;
    rig.N2 = &n2;
    rig.N3 = &n3;
    root.AddComponent<ShakeCam>().N_Shake = &n3;
    GameObject& eye = Child(n3, "MainCamera", {0, 0, -10});
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>().orthographicSize = 15;
    eye.AddComponent<LevelCameraFit>(); // after the camera: it widens that view on narrow screens
    // Behind the level, shown by the theme manager in the zoning and bonus-level paths: the
    // theme's colour lit in the upper middle, darker towards the bottom and the sides.
    GameObject& backdrop = Child(eye, "Backdrop", {0, 0, 8});
    auto& sky = backdrop.AddComponent<GradientRenderer>();
    sky.fillView = true;
    sky.topShade = 0.12f;
    sky.bottomShade = 0.45f;
    sky.sideShade = 0.2f;
    sky.SetDepth(Depth::Backdrop);
    sky.SetEnabled(false);
    // Over the background and under the course, where no backdrop is shown: the edges and the
    // bottom of the picture fall softly into shade.
    GameObject& vignette = Child(eye, "Vignette", {0, 0, 8});
    auto& shade = vignette.AddComponent<GradientRenderer>();
    shade.fillView = true;
    shade.SetColor(Color::Clear());
    shade.topShade = 0.1f;
    shade.bottomShade = 0.35f;
    shade.sideShade = 0.22f;
    shade.SetDepth(Depth::Vignette);
    auto& giveWay = vignette.AddComponent<ShownWithout>();
    giveWay.m_Renderer = Ref<Renderable>(&shade);
    giveWay.m_Unless = Ref<Renderable>(&sky);
}

Renderable* CameraRigBackdrop(const GameObject& rig)
{
    std::vector<GradientRenderer*> found;
    rig.GetComponentsInChildren(found, true);
    for (GradientRenderer* r : found)
        if (r->gameObject().name == "Backdrop") return r;
    return nullptr;
}

void BuildClickMask(GameObject& root)
{
    root.name = "ClickMask";
    root.layer = GameLayers::ClickPlane;
    auto& plane = root.AddComponent<BoxCollider2D>();
    plane.SetTrigger(true);
    // Scaled to (100, H + 100) at the top of the level: from a tenth of that above the top to far
    // below the end, however many steps the level has.
    plane.SetOffset({0, -0.4f});
}

} // namespace bc
