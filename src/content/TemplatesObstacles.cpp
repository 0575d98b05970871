#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "core/GameLayers.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/BreakableWallPart.h"
#include "gameplay/Bumper.h"
#include "gameplay/Deletable.h"
#include "gameplay/Movable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/ObstacleVisual2D.h"
#include "gameplay/ObstacleVisual3D.h"
#include "gameplay/Oscillate.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Substractor.h"
#include "gameplay/Switch.h"
#include "gameplay/Teleporter.h"
#include "levelgen/PatternWall.h"
#include "meta/SwitchThemeByCohort.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WorldText.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/TweenAnimation.h"
#include "player/TouchArea.h"
#include "views/PointerSlider.h"

namespace bc {

using namespace TemplateParts;

namespace {

/// Gradients of the two gate families: greens to blues for multiplying, oranges to reds for
/// subtracting. The draw that picks the number picks the point on the gradient, so bigger numbers
/// of a list sit further along it.
ColorGradient MultiplyGradient()
{
    return {{{0.0f, Color::Hex(0x2E9E48)}, {0.5f, Color::Hex(0x1A8FA0)}, {1.0f, Color::Hex(0x2E5FD6)}}};
}
ColorGradient SubtractGradient()
{
    return {{{0.0f, Color::Hex(0xD46A17)}, {0.5f, Color::Hex(0xD1432A)}, {1.0f, Color::Hex(0xB8213F)}}};
}

/// A jelly material per gate number: every number the level data may list has one (1..100).
std::vector<ObstacleVisual3D::MatInfo> JellyMaterials(bool subtracting)
{
    std::vector<ObstacleVisual3D::MatInfo> out;
    const ColorGradient g = subtracting ? SubtractGradient() : MultiplyGradient();
    for (int v = 1; v <= 100; ++v) {
        const float t = math::Clamp01(float(v - 1) / 9.0f);
        out.push_back({v, Material::Create(g.Evaluate(t), "Jelly" + std::to_string(v))});
    }
    return out;
}

/// How far below a plate its darker lower edge shows.
constexpr Vec2 kDrop{0, -0.12f};

/// The gate's depth: a copy of its plate a little lower, behind it, darkened, so the plate stands on
/// a darker lower edge. The copy shares the plate's material and follows its colour.
ShapeRenderer& AddDepth(GameObject& visual, const ShapeRenderer& plate, float cornerRadius)
{
    GameObject& side = Child(visual, "Depth");
    ShapeRenderer& copy =
        Shape(side, ShapeKind::RoundedBox, {1, 1}, kDrop, Color::White(), Depth::Obstacle - 1);
    copy.cornerRadius = cornerRadius;
    copy.SetSharedMaterial(plate.sharedMaterial());
    ShapeRenderer& shade =
        Shape(side, ShapeKind::RoundedBox, {1, 1}, kDrop, Palette::Shade, Depth::Obstacle - 1);
    shade.cornerRadius = cornerRadius;
    return copy;
}

/// The mystery cover of a visual: a dark plate with a question mark, hidden until Init shows it;
/// its tween shrinks it away when the obstacle is revealed.
void AddMysteryCover(GameObject& visual)
{
    GameObject& cover = Child(visual, "Mystery", {0, 0, -0.05f});
    // A little larger than the gate, with a lower edge of its own over the gate's: the gate's colour
    // would tell a subtracting gate from a multiplying one.
    constexpr Vec2 kCoverSize{1.05f, 1.08f};
    Shape(cover, ShapeKind::RoundedBox, kCoverSize, kDrop, Palette::Cover, Depth::Cover).cornerRadius = 0.2f;
    Shape(cover, ShapeKind::RoundedBox, kCoverSize, kDrop, Palette::Shade, Depth::Cover).cornerRadius = 0.2f;
    Shape(cover, ShapeKind::RoundedBox, kCoverSize, {}, Palette::Cover, Depth::Cover).cornerRadius = 0.2f;
    auto& reveal = cover.AddComponent<TweenAnimation>();
    reveal.type = TweenAnimationType::Scale;
    reveal.endValue = {0, 0, 1};
    reveal.duration = 0.25f;
    reveal.ease = Ease::InBack;
    reveal.autoPlay = false;
    cover.SetActive(false);
}

/// A flat visual: a rounded plate coloured from `gradient`.
ObstacleVisual2D& FlatVisual(GameObject& root, ColorGradient gradient)
{
    GameObject& flat = Child(root, "Visual2D");
    auto& visual = flat.AddComponent<ObstacleVisual2D>();
    visual.m_color = std::move(gradient);
    auto& plate = Shape(flat, ShapeKind::RoundedBox, {1, 1}, {}, visual.m_color.Evaluate(0), Depth::Obstacle);
    plate.cornerRadius = 0.12f;
    visual.m_spriteBackground = Ref<ShapeRenderer>(&plate);
    // The plate owns its material, so the colour InitColor gives it reaches the depth too.
    AddDepth(flat, plate, 0.12f);
    AddMysteryCover(flat);
    return visual;
}

/// A jelly visual with side borders and a shine that keep their world size.
ObstacleVisual3D& JellyVisual(GameObject& root, bool subtracting)
{
    GameObject& jelly = Child(root, "Visual3D");
    auto& visual = jelly.AddComponent<ObstacleVisual3D>();
    visual.m_margin = 0.5f;
    visual.m_visualInfo = JellyMaterials(subtracting);
    // A number past the list keeps this: the colour of the biggest numbers, so it still reads white on it.
    const Color beyond = (subtracting ? SubtractGradient() : MultiplyGradient()).Evaluate(1);
    auto& body = Shape(jelly, ShapeKind::RoundedBox, {1, 1}, {}, beyond, Depth::Obstacle);
    body.cornerRadius = 0.3f;
    ShapeRenderer& depth = AddDepth(jelly, body, 0.3f);
    visual.m_jellyRenderer = {Ref<Renderable>(&body), Ref<Renderable>(&depth)};
    for (float side : {-0.5f, 0.5f}) {
        GameObject& border = Child(jelly, side < 0 ? "BorderLeft" : "BorderRight", {side, 0, -0.01f});
        Shape(border, ShapeKind::Box, {0.12f, 1}, {}, Color::White().WithAlpha(0.6f), Depth::Obstacle + 1);
        visual.m_borders.emplace_back(border);
    }
    GameObject& shine = Child(jelly, "Shine", {-0.3f, 0.25f, -0.02f});
    Shape(shine, ShapeKind::Circle, {0.25f, 0.25f}, {}, Color::White().WithAlpha(0.7f), Depth::Obstacle + 1);
    visual.m_keepUniform.emplace_back(shine);
    AddMysteryCover(jelly);
    jelly.SetActive(false);
    return visual;
}

/// A gate: its trigger, its two visuals and its number.
template <class Gate> Gate& BuildGate(GameObject& root, const char* name, bool subtracting)
{
    root.name = name;
    root.tag = "Obstacle";
    Box(root, {1, 1}, {}, true);
    auto& gate = root.AddComponent<Gate>();
    gate.m_objectVisual =
        Ref<ObstacleVisual>(&FlatVisual(root, subtracting ? SubtractGradient() : MultiplyGradient()));
    gate.m_newObstacleVisual = Ref<ObstacleVisual>(&JellyVisual(root, subtracting));
    GameObject& text = Child(root, "Text", {0, 0, -0.1f});
    WorldText& number = TemplateParts::Text(text, "", 1.0f, Palette::Text, Depth::OverBalls);
    number.shadowColor = Palette::TextShadow;
    gate.m_operatorText = Ref<WorldText>(&number);
    return gate;
}

/// A badge shown while acting on an obstacle still needs an advert.
GameObject& AdvertBadge(GameObject& parent, Vec3 at)
{
    GameObject& badge = Child(parent, "RVIcon", at);
    Shape(badge, ShapeKind::Circle, {0.62f, 0.62f}, {}, Color::Hex(0xFFC93C), Depth::Text + 1).outlineWidth =
        0.05f;
    TemplateParts::Text(badge, "\u25B6", 0.3f, Palette::DarkText, Depth::Text + 2);
    badge.SetActive(false);
    return badge;
}

/// A unit box on the no-start layer, hidden: a press on it never starts a release. Its z puts it
/// in front of (lower) or behind other touch boxes of the obstacle for the touch rays.
GameObject& NoStartBox(GameObject& parent, const char* name, float z)
{
    GameObject& area = Child(parent, name, {0, 0, z});
    area.layer = GameLayers::NoStartArea;
    Box(area, {1, 1}, {}, true);
    area.SetActive(false);
    return area;
}

/// A moving gate's body: kinematic, so that its walls push the balls they meet.
Rigidbody2D& KinematicBody(GameObject& root, float maxMoveSpeed)
{
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    body.maxMoveSpeed = maxMoveSpeed;
    return body;
}

void AddDeletable(GameObject& root)
{
    auto& deletable = root.AddComponent<Deletable>();
    // A round red button with a cross; switching it on presses the cross away in a burst.
    GameObject& button = Child(root, "SwitchButton", {0, 0, -0.2f});
    Shape(button, ShapeKind::Circle, {1.1f, 1.1f}, {}, Color::Hex(0xE5484D), Depth::Cover + 1).outlineWidth =
        0.06f;
    auto& toggle = button.AddComponent<Switch>();
    GameObject& cross = Child(button, "Handle", {0, 0, -0.01f});
    TemplateParts::Text(cross, "\u2715", 0.7f, Palette::Text, Depth::Text + 1);
    auto& press = cross.AddComponent<TweenAnimation>();
    press.type = TweenAnimationType::Scale;
    press.endValue = {0, 0, 1};
    press.duration = 0.45f;
    press.ease = Ease::InBack;
    press.autoPlay = false;
    GameObject& burst = Child(button, "ActivationPS", {0, 0, -0.02f});
    auto& ps = burst.AddComponent<ParticleBurst>();
    ps.SetDepth(Depth::Effect);
    ps.colors = {Color::Hex(0xE5484D), Color::Hex(0xFFFFFF), Color::Hex(0xFFC93C)};
    ps.startSize = 0.25f;
    ps.lifetimeMin = 0.3f;
    ps.lifetimeMax = 0.7f;
    toggle.m_Handle = Ref<GameObject>(cross);
    toggle.m_ActivationAnimation = Ref<TweenAnimation>(&press);
    toggle.m_ActivationPS = Ref<ParticleBurst>(&ps);
    button.SetActive(false);
    deletable.m_SwitchButton = Ref<Switch>(&toggle);
    deletable.RVIcon = Ref<GameObject>(AdvertBadge(button, {0.62f, 0.42f, -0.05f}));
    // The touch box lies in front of the no-start box, so a press on the obstacle reaches it.
    GameObject& touch = NoStartBox(root, "ToucheArea", -0.3f);
    deletable.m_TouchArea = Ref<TouchArea>(&touch.AddComponent<TouchArea>());
    deletable.ToucheArea = Ref<GameObject>(touch);
    GameObject& noStart = NoStartBox(root, "NoStartToucheArea", -0.25f);
    deletable.m_NoStartArea = Ref<Collider2D>(noStart.GetComponent<BoxCollider2D>());
    deletable.NoStartToucheArea = Ref<GameObject>(noStart);
}

/// Dashes across the level marking the track of a movable gate.
void BuildDotLine(GameObject& line)
{
    line.name = "DotLine";
    for (int i = -20; i <= 20; ++i) {
        GameObject& dash = Child(line, "Dash", {float(i) * 0.6f, 0, 0});
        Shape(dash, ShapeKind::RoundedBox, {0.3f, 0.08f}, {}, Color::White().WithAlpha(0.45f), Depth::Decor);
    }
}

} // namespace

void BuildPatternWall(GameObject& root)
{
    // Start cap at the origin, a body one unit long along the up direction, end cap at its top;
    // Init scales all three to the thickness.
    root.name = "PatternWall";
    auto& wall = root.AddComponent<PatternWall>();
    SwitchThemeByCohort& themeSwitch = ThemeSwitch(root);
    const std::shared_ptr<Material> decor = DecorMaterial(root, 1);
    GameObject& start = Child(root, "N1");
    ThemedShape(themeSwitch, start, ShapeKind::Circle, {1, 1}, {}, decor, Palette::PatternWall,
                Depth::PatternWall);
    Circle(start, 0.5f);
    GameObject& body = Child(root, "NCorps");
    ThemedShape(themeSwitch, body, ShapeKind::Box, {1, 1}, {0, 0.5f}, decor, Palette::PatternWall,
                Depth::PatternWall);
    Box(body, {1, 1}, {0, 0.5f});
    GameObject& end = Child(root, "N3");
    ThemedShape(themeSwitch, end, ShapeKind::Circle, {1, 1}, {}, decor, Palette::PatternWall,
                Depth::PatternWall);
    Circle(end, 0.5f);
    wall.m_N1 = Ref<GameObject>(start);
    wall.m_NCorps = Ref<GameObject>(body);
    wall.m_N3 = Ref<GameObject>(end);
}

/// Sparks thrown where a ball is multiplied.
void AddMultiplySparks(Multiplicator& gate)
{
    GameObject& fx = Child(gate.gameObject(), "MultiplyFX", {0, 0, -0.15f});
    auto& sparks = fx.AddComponent<ParticleBurst>();
    sparks.maxParticles = 24;
    sparks.colors = {Color::White(), Color::Hex(0xFFF3B0), Color::Hex(0xB8FFF1)};
    sparks.startSize = 0.34f;
    sparks.speedMin = 1.5f;
    sparks.speedMax = 4.5f;
    sparks.lifetimeMin = 0.25f;
    sparks.lifetimeMax = 0.55f;
    sparks.gravity = {0, -4};
    sparks.SetDepth(Depth::Effect);
    gate.m_multiplyFx = Ref<ParticleBurst>(&sparks);
}

void BuildMultiplicator(GameObject& root)
{
    AddMultiplySparks(BuildGate<Multiplicator>(root, "Multiplicator", false));
}

void BuildSubstractor(GameObject& root)
{
    BuildGate<Substractor>(root, "Substractor", true);
    AddDeletable(root);
}

void BuildMultiplicatorOscillate(GameObject& root)
{
    AddMultiplySparks(BuildGate<Multiplicator>(root, "MultiplicatorOscillate", false));
    KinematicBody(root, 40);
    root.AddComponent<Oscillate>().m_patternWall = BuildPatternWall;
}

void BuildSubstractorOscillate(GameObject& root)
{
    BuildGate<Substractor>(root, "SubstractorOscillate", true);
    KinematicBody(root, 40);
    root.AddComponent<Oscillate>().m_patternWall = BuildPatternWall;
}

void BuildMultiplicatorMovable(GameObject& root)
{
    AddMultiplySparks(BuildGate<Multiplicator>(root, "MultiplicatorMovable", false));
    // No ball is near while the gate is dragged: a quick drag may land in a few steps.
    KinematicBody(root, 60);
    auto& movable = root.AddComponent<Movable>();
    movable.m_patternWall = BuildPatternWall;
    movable.m_dotLine = BuildDotLine;
    // A pill under the gate with arrows both ways; Init hangs it under the gate's bottom edge.
    GameObject& handle = Child(root, "UIHandle", {0, 0, -0.2f});
    Shape(handle, ShapeKind::RoundedBox, {2.6f, 0.8f}, {}, Color::White().WithAlpha(0.92f), Depth::Cover + 1)
        .cornerRadius = 0.4f;
    TemplateParts::Text(handle, "\u25C0    \u25B6", 0.55f, Palette::DarkText, Depth::Text + 1);
    handle.SetActive(false);
    movable.UIHandle = Ref<GameObject>(handle);
    movable.RVIcon = Ref<GameObject>(AdvertBadge(handle, {1.45f, 0.3f, -0.05f}));
    GameObject& touch = NoStartBox(root, "ToucheArea", -0.3f);
    movable.m_pointerSlider = Ref<PointerSlider>(&touch.AddComponent<PointerSlider>());
    movable.ToucheArea = Ref<GameObject>(touch);
    movable.NoStartToucheArea = Ref<GameObject>(NoStartBox(root, "NoStartToucheArea", -0.25f));
}

void BuildBumper(GameObject& root)
{
    root.name = "Bumper";
    root.tag = "Obstacle";
    Box(root, {1, 1}, {}, true);
    auto& bumper = root.AddComponent<Bumper>();
    bumper.m_NbrHitted = 25;
    ObstacleVisual2D& look = FlatVisual(root, {{{0.0f, Color::Hex(0xF7D046)}, {1.0f, Color::Hex(0xF29A1F)}}});
    // The spring pad is drawn, not solid, like the plates of the gates: a ball the bumper does
    // not throw (its second visit, or once the throws are used up) falls on through the cell
    // instead of coming to rest on the pad. Pad and sign lie under the mystery cover.
    GameObject& pad = Child(look.gameObject(), "Pad", {0, -0.3f, -0.02f});
    Shape(pad, ShapeKind::RoundedBox, {0.7f, 0.12f}, {}, Color::Hex(0xD9731A), Depth::Obstacle);
    bumper.m_objectVisual = Ref<ObstacleVisual>(&look);
    bumper.m_newObstacleVisual = Ref<ObstacleVisual>(&look);
    GameObject& label = Child(root, "MysteryText", {0, 0, -0.1f});
    TemplateParts::Text(label, "?", 1.0f, Palette::Text);
    label.SetActive(false);
    bumper.m_Mysterytext = Ref<GameObject>(label);
    GameObject& sign = Child(root, "Sign", {0, 0.15f, -0.1f});
    TemplateParts::Text(sign, "^", 1.4f, Palette::DarkText, Depth::Obstacle);
}

void BuildTeleporter(GameObject& root)
{
    root.name = "Teleporter";
    root.tag = "Obstacle";
    Box(root, {1, 1}, {}, true);
    auto& teleporter = root.AddComponent<Teleporter>();
    ObstacleVisual2D& look =
        FlatVisual(root, {{{0.0f, Color::Hex(0xB57BF0, 0.85f)}, {1.0f, Color::Hex(0x7447DA, 0.85f)}}});
    teleporter.m_objectVisual = Ref<ObstacleVisual>(&look);
    teleporter.m_newObstacleVisual = Ref<ObstacleVisual>(&look);
    GameObject& frame = Child(root, "N1", {0, 0, 0.05f});
    auto& outline =
        Shape(frame, ShapeKind::RoundedBox, {1, 1}, {}, Color::Hex(0x2B1B55), Depth::Obstacle - 1);
    outline.cornerRadius = 0.15f;
    teleporter.m_N1 = Ref<GameObject>(frame);
}

void BuildBreakableWall(GameObject& root)
{
    root.name = "BreakableWall";
    Box(root, {1, 3}, {0, 1.5f}, true);
    auto& wall = root.AddComponent<BreakableWall>();
    wall.m_BoxCollider = Ref<BoxCollider2D>(root.GetComponent<BoxCollider2D>());
    wall.m_WallPartTemplate = [](GameObject& piece) {
        // One unit long from its origin along +x, pointed at the next piece by the wall.
        piece.name = "WallPart";
        auto& part = piece.AddComponent<BreakableWallPart>();
        // Balls rest on the piece while it sags: it moves as a kinematic body.
        piece.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        Shape(piece, ShapeKind::Box, {1, 0.5f}, {0.5f, 0}, Palette::BreakableWall, Depth::Obstacle);
        part.m_Collider = Ref<BoxCollider2D>(&Box(piece, {1, 0.5f}, {0.5f, 0}));
        GameObject& left = Child(piece, "BorderLeft");
        Shape(left, ShapeKind::Circle, {0.5f, 0.5f}, {}, Palette::BreakableWall, Depth::Obstacle);
        GameObject& right = Child(piece, "BorderRight", {1, 0, 0});
        Shape(right, ShapeKind::Circle, {0.5f, 0.5f}, {}, Palette::BreakableWall, Depth::Obstacle);
        part.m_BorderLeft = Ref<GameObject>(left);
        part.m_BorderRight = Ref<GameObject>(right);
    };
    GameObject& templatePiece = Child(root, "WallPartTemplate");
    wall.m_WallPartTemplate(templatePiece);
    wall.m_WallPartObject = Ref<GameObject>(templatePiece);
    // Deepest in the middle; the ends give a little too, so every piece flies off at the burst.
    wall.m_CurveWall = AnimationCurve{{0, -0.2f, 0, 0}, {0.5f, -1, 0, 0}, {1, -0.2f, 0, 0}};
    GameObject& bubble = Child(root, "BubbleArea", {0, 1.8f, -0.1f});
    Shape(bubble, ShapeKind::Circle, {1.4f, 1.4f}, {}, Color::White().WithAlpha(0.35f), Depth::Cover);
    GameObject& star = Child(bubble, "Star");
    TemplateParts::Text(star, "*", 1.2f, Color::Hex(0xFFD84A), Depth::Text);
    wall.StarObject = Ref<GameObject>(star);
    GameObject& coin = Child(bubble, "Coin");
    Shape(coin, ShapeKind::Circle, {0.6f, 0.6f}, {}, Color::Hex(0xFFC93C), Depth::Text);
    coin.SetActive(false);
    wall.CoinObject = Ref<GameObject>(coin);
    // A skin prize sits in the bubble: a ball of the bubble's size, or a cup centred in it.
    wall.BallParent = Ref<GameObject>(Child(bubble, "BallParent", {0, 0, -0.05f}));
    wall.CupParent = Ref<GameObject>(Child(bubble, "CupParent", {0, 0.45f, -0.05f}, {0.9f, 0.9f, 1}));
    bubble.SetActive(false);
    wall.BubbleArea = Ref<GameObject>(bubble);
    GameObject& collect = Child(root, "CollectFX", {0, 1.8f, -0.2f});
    auto& sparks = collect.AddComponent<ParticleBurst>();
    sparks.emitOnEnable = 32;
    sparks.maxParticles = 32;
    sparks.startSize = 0.45f;
    sparks.speedMin = 2.5f;
    sparks.speedMax = 6.0f;
    sparks.colors = {Color::Hex(0xFFD84A), Color::White()};
    sparks.SetDepth(Depth::Effect);
    collect.SetActive(false);
    wall.CollectFX = Ref<GameObject>(collect);
    // The goal on a dark badge, readable on the wall and on the balls piled around it.
    GameObject& goal = Child(root, "GoalText", {0, 0, -0.1f});
    auto& badge = Shape(goal, ShapeKind::RoundedBox, {1.3f, 0.8f}, {}, Palette::DarkText, Depth::Text - 1);
    badge.cornerRadius = 0.3f;
    wall.m_TextGoal = Ref<WorldText>(&TemplateParts::Text(goal, "", 0.7f, Palette::Text));
}

void BuildPatchinkoPole(GameObject& root)
{
    // A unit peg; the layout scales it to the wall thickness.
    root.name = "PatchinkoPole";
    Shape(root, ShapeKind::Circle, {1, 1}, {}, Palette::Pole, Depth::Obstacle);
    Circle(root, 0.5f);
}

void BuildSpinningBlades(GameObject& root)
{
    root.name = "SpinningBlades";
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetAngularDrag(0.5f);
    body.SetLinearDrag(2);
    auto& blades = root.AddComponent<SpinningBlades>();
    GameObject& bar = Child(root, "N1");
    // Drawn as the box it collides as: rounded corners in the stretched bar's units drew a thin
    // lens, narrower than what the balls hit. The theme's blade material reaches the bar through
    // the switch on the blades' object.
    ThemedShape(ThemeSwitch(root), bar, ShapeKind::Box, {1, 1}, {}, nullptr, Palette::Blade, Depth::Obstacle);
    Box(bar, {1, 1}).SetDensity(0.5f);
    blades.m_N1 = Ref<GameObject>(bar);
    GameObject& pin = Child(root, "Pin", {0, 0, -0.1f});
    auto& pinShape = Shape(pin, ShapeKind::Circle, {0.35f, 0.35f}, {}, Palette::Pin, Depth::Obstacle + 1);
    // A light ring, so the point the bar hangs from shows on the dark background.
    pinShape.outlineWidth = 0.06f;
    pinShape.outlineColor = Palette::Pole;
    blades.m_skinPinRenderer = Ref<Renderable>(&pinShape);
}

} // namespace bc
