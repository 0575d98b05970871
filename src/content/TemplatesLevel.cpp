#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "gameplay/Ballshrinker.h"
#include "gameplay/DestroyLostBalls.h"
#include "levelgen/LevelStep.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/WorldText.h"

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
    Shape(root, ShapeKind::Box, {1, 1}, {-0.5f, 0.5f}, Palette::Wall, Depth::Wall);
    Box(root, {1, 1}, {-0.5f, 0.5f});
}

void BuildGlissiere(GameObject& root)
{
    // One unit long along its up direction, half a unit thick on its -x side, which the layout's
    // scale turns to the underside of the slope.
    root.name = "Glissiere";
    Shape(root, ShapeKind::Box, {0.5f, 1}, {-0.25f, 0.5f}, Palette::Wall, Depth::Wall);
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
    root.name = "Fond";
    Shape(root, ShapeKind::Box, {1, 1}, {0, 0.5f}, Palette::Decor, Depth::Background);
}

void BuildPitStop(GameObject& root)
{
    // A pocket on the inner side of the right wall.
    root.name = "PitStop";
    Shape(root, ShapeKind::RoundedBox, {2.5f, 4}, {}, Palette::PitStop.WithAlpha(0.8f), Depth::Obstacle);
    GameObject& label = Child(root, "Label", {0, 1.4f, -0.1f});
    TemplateParts::Text(label, "PIT", 0.7f, Palette::Text);
}

} // namespace bc
