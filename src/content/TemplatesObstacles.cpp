#include "content/Templates.h"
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
#include "gameplay/Teleporter.h"
#include "levelgen/PatternWall.h"
#include "platform/GameObject.h"
#include "platform/TweenAnimation.h"

namespace bc {

namespace {

GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition = {}, Vec3 localScale = {1, 1, 1})
{
    GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalScale(localScale);
    return child;
}

/// Gradients of the two gate families: greens to blues for multiplying, oranges to reds for
/// subtracting. The same draw that picks the number picks the point on the gradient, so bigger
/// numbers sit further along it.
ColorGradient MultiplyGradient()
{
    return {{{0.0f, Color::Hex(0x5BD16A)}, {0.5f, Color::Hex(0x2FB8C9)}, {1.0f, Color::Hex(0x3A6FE0)}}};
}
ColorGradient SubtractGradient()
{
    return {{{0.0f, Color::Hex(0xF29A38)}, {0.5f, Color::Hex(0xEA5A3C)}, {1.0f, Color::Hex(0xC42A4A)}}};
}

/// A jelly colour per gate number: every number the level data may list has one.
std::vector<ObstacleVisual3D::MatInfo> JellyColours(bool subtracting)
{
    std::vector<ObstacleVisual3D::MatInfo> out;
    const ColorGradient g = subtracting ? SubtractGradient() : MultiplyGradient();
    for (int v = 1; v <= 100; ++v)
        out.push_back({v, g.Evaluate(math::Clamp01(float(v - 1) / 9.0f))});
    return out;
}

/// The mystery cover of a visual: hidden until Init shows it; its tween shrinks it away when the
/// obstacle is revealed.
void AddMysteryCover(GameObject& visual)
{
    GameObject& cover = Child(visual, "Mystery", {0, 0, -0.05f});
    auto& reveal = cover.AddComponent<TweenAnimation>();
    reveal.type = TweenAnimationType::Scale;
    reveal.endValue = {0, 0, 1};
    reveal.duration = 0.25f;
    reveal.ease = Ease::InBack;
    reveal.autoPlay = false;
    cover.SetActive(false);
}

/// The two visuals, the mystery cover and the number of a gate, under `root`.
void BuildGateLook(GameObject& root, Obstacle& gate, bool subtracting)
{
    GameObject& flat = Child(root, "Visual2D");
    auto& v2 = flat.AddComponent<ObstacleVisual2D>();
    v2.m_color = subtracting ? SubtractGradient() : MultiplyGradient();
    AddMysteryCover(flat);

    GameObject& jelly = Child(root, "Visual3D");
    auto& v3 = jelly.AddComponent<ObstacleVisual3D>();
    v3.m_margin = 0.5f;
    v3.m_visualInfo = JellyColours(subtracting);
    v3.m_borders = {Ref<GameObject>(Child(jelly, "BorderLeft", {-0.5f, 0, 0})),
                    Ref<GameObject>(Child(jelly, "BorderRight", {0.5f, 0, 0}))};
    v3.m_keepUniform = {Ref<GameObject>(Child(jelly, "Shine", {-0.3f, 0.25f, 0}))};
    AddMysteryCover(jelly);
    jelly.SetActive(false);

    gate.m_objectVisual = Ref<ObstacleVisual>(&v2);
    gate.m_newObstacleVisual = Ref<ObstacleVisual>(&v3);
    Child(root, "Text", {0, 0, -0.1f});
}

template <class Gate> Gate& BuildGate(GameObject& root, const char* name, bool subtracting)
{
    root.name = name;
    root.tag = "Obstacle";
    auto& gate = root.AddComponent<Gate>();
    BuildGateLook(root, gate, subtracting);
    return gate;
}

void AddDeletable(GameObject& root)
{
    auto& deletable = root.AddComponent<Deletable>();
    GameObject& button = Child(root, "SwitchButton", {0, 0, -0.2f}, {0.8f, 0.8f, 1});
    button.SetActive(false);
    deletable.m_SwitchButton = Ref<GameObject>(button);
}

} // namespace

void BuildPatternWall(GameObject& root)
{
    root.name = "PatternWall";
    auto& wall = root.AddComponent<PatternWall>();
    wall.m_N1 = Ref<GameObject>(Child(root, "N1"));
    wall.m_NCorps = Ref<GameObject>(Child(root, "NCorps"));
    wall.m_N3 = Ref<GameObject>(Child(root, "N3"));
}

void BuildMultiplicator(GameObject& root)
{
    BuildGate<Multiplicator>(root, "Multiplicator", false);
}

void BuildSubstractor(GameObject& root)
{
    BuildGate<Substractor>(root, "Substractor", true);
    AddDeletable(root);
}

void BuildMultiplicatorOscillate(GameObject& root)
{
    BuildGate<Multiplicator>(root, "MultiplicatorOscillate", false);
    root.AddComponent<Oscillate>().m_patternWall = BuildPatternWall;
}

void BuildSubstractorOscillate(GameObject& root)
{
    BuildGate<Substractor>(root, "SubstractorOscillate", true);
    root.AddComponent<Oscillate>().m_patternWall = BuildPatternWall;
}

void BuildMultiplicatorMovable(GameObject& root)
{
    BuildGate<Multiplicator>(root, "MultiplicatorMovable", false);
    auto& movable = root.AddComponent<Movable>();
    movable.m_patternWall = BuildPatternWall;
    movable.m_dotLine = [](GameObject& line) {
        line.name = "DotLine";
        line.transform().SetLocalScale({15, 0.08f, 1});
    };
}

void BuildBumper(GameObject& root)
{
    root.name = "Bumper";
    root.tag = "Obstacle";
    auto& bumper = root.AddComponent<Bumper>();
    bumper.m_NbrHitted = 25;
    GameObject& look = Child(root, "Visual2D");
    auto& v2 = look.AddComponent<ObstacleVisual2D>();
    v2.m_color = {{{0.0f, Color::Hex(0xF5C542)}, {1.0f, Color::Hex(0xF08A24)}}};
    AddMysteryCover(look);
    bumper.m_objectVisual = Ref<ObstacleVisual>(&v2);
    bumper.m_newObstacleVisual = Ref<ObstacleVisual>(&v2);
    GameObject& label = Child(root, "MysteryText", {0, 0, -0.1f});
    label.SetActive(false);
    bumper.m_Mysterytext = Ref<GameObject>(label);
}

void BuildTeleporter(GameObject& root)
{
    root.name = "Teleporter";
    root.tag = "Obstacle";
    auto& teleporter = root.AddComponent<Teleporter>();
    GameObject& look = Child(root, "Visual2D");
    auto& v2 = look.AddComponent<ObstacleVisual2D>();
    v2.m_color = {{{0.0f, Color::Hex(0xA05CE8)}, {1.0f, Color::Hex(0x6A3FD8)}}};
    teleporter.m_objectVisual = Ref<ObstacleVisual>(&v2);
    teleporter.m_newObstacleVisual = Ref<ObstacleVisual>(&v2);
    teleporter.m_N1 = Ref<GameObject>(Child(root, "N1", {0, 0, 0.05f}));
}

void BuildBreakableWall(GameObject& root)
{
    root.name = "BreakableWall";
    auto& wall = root.AddComponent<BreakableWall>();
    wall.m_WallPartTemplate = [](GameObject& piece) {
        piece.name = "WallPart";
        auto& part = piece.AddComponent<BreakableWallPart>();
        part.m_BorderLeft = Ref<GameObject>(Child(piece, "BorderLeft"));
        part.m_BorderRight = Ref<GameObject>(Child(piece, "BorderRight", {1, 0, 0}));
    };
    GameObject& templatePiece = Child(root, "WallPartTemplate");
    wall.m_WallPartTemplate(templatePiece);
    wall.m_WallPartObject = Ref<GameObject>(templatePiece);
    GameObject& bubble = Child(root, "BubbleArea", {0, 1.6f, -0.1f});
    wall.StarObject = Ref<GameObject>(Child(bubble, "Star"));
    GameObject& coin = Child(bubble, "Coin");
    coin.SetActive(false);
    wall.CoinObject = Ref<GameObject>(coin);
    bubble.SetActive(false);
    wall.BubbleArea = Ref<GameObject>(bubble);
    Child(root, "GoalText", {0, 0, -0.1f});
}

void BuildPatchinkoPole(GameObject& root)
{
    root.name = "PatchinkoPole";
}

void BuildSpinningBlades(GameObject& root)
{
    root.name = "SpinningBlades";
    auto& blades = root.AddComponent<SpinningBlades>();
    blades.m_N1 = Ref<GameObject>(Child(root, "N1"));
    Child(root, "Pin", {0, 0, -0.1f}, {0.35f, 0.35f, 1});
}

} // namespace bc
