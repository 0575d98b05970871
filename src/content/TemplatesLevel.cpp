#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "levelgen/LevelStep.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/WorldText.h"

namespace bc {

using namespace TemplateParts;

namespace {

/// A cup of unit width and height hanging below its origin (the rim), open at the top.
void Cup(GameObject& node, Color color, float wall)
{
    Shape(node, ShapeKind::Box, {1, 1}, {0, -0.5f}, Palette::BucketInside, Depth::Bucket - 1);
    for (float side : {-0.5f, 0.5f}) {
        Shape(node, ShapeKind::Box, {wall, 1}, {side, -0.5f}, color, Depth::Bucket);
        Box(node, {wall, 1}, {side, -0.5f});
    }
    Shape(node, ShapeKind::Box, {1 + wall, wall}, {0, -1}, color, Depth::Bucket);
    Box(node, {1 + wall, wall}, {0, -1});
}

} // namespace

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

void BuildBallBucket(GameObject& root)
{
    // Pivot at the rim: the cup hangs below it. N3 is the part sized by the bucket's width and height.
    root.name = "BallBucket";
    GameObject& n1 = Child(root, "N1");
    GameObject& n2 = Child(n1, "N2");
    GameObject& n3 = Child(n2, "N3");
    Cup(n3, Palette::Bucket, 0.12f);
    GameObject& text = Child(root, "TextNbrBalls", {0, 1.2f, -0.1f});
    TemplateParts::Text(text, "", 1.0f, Palette::Text);
}

void BuildFinalBucket(GameObject& root)
{
    root.name = "FinalEnding";
    GameObject& cup = Child(root, "FinalBucket");
    Cup(cup, Palette::Bucket, 0.1f);
    GameObject& ground = Child(root, "FlatGround", {0, -10, 0});
    Shape(ground, ShapeKind::Box, {30, 1}, {}, Palette::Wall, Depth::Wall);
    Box(ground, {30, 1});
}

void BuildPachinkoEnding(GameObject& root)
{
    root.name = "PachinkoEnding";
    GameObject& cup = Child(root, "FinalBucket");
    Cup(cup, Palette::Bucket, 0.1f);
    GameObject& field = Child(root, "PachinkoField", {0, -6, 0});
    for (int row = 0; row < 4; ++row)
        for (int i = -3; i <= 3; ++i) {
            const float x = float(i) * 2.0f + (row % 2 ? 1.0f : 0.0f);
            GameObject& peg = Child(field, "Peg", {x, -2.0f * float(row), 0}, {0.5f, 0.5f, 1});
            Shape(peg, ShapeKind::Circle, {1, 1}, {}, Palette::Pole, Depth::Obstacle);
            Circle(peg, 0.5f);
        }
}

void BuildFinalBreakableWall(GameObject& root)
{
    root.name = "FinalBreakableWall";
    Shape(root, ShapeKind::Box, {1, 0.5f}, {}, Palette::BreakableWall, Depth::Obstacle);
}

void BuildBallShrinker(GameObject& root)
{
    // A band across the level; balls crossing it shrink.
    root.name = "BallShrinker";
    Shape(root, ShapeKind::Box, {30, 0.12f}, {}, Palette::Shrinker, Depth::Decor);
    Box(root, {30, 0.5f}, {}, true);
}

void BuildDestroyLostBall(GameObject& root)
{
    // Just under a bucket: a ball squeezed out below it is taken out of play.
    root.name = "DestroyLostBall";
    Box(root, {2, 0.5f}, {}, true);
}

void BuildFond(GameObject& root)
{
    // One unit tall from the origin upwards, one unit wide, centred on x.
    root.name = "Fond";
    Shape(root, ShapeKind::Box, {1, 1}, {0, 0.5f}, Palette::Decor, Depth::Background);
}

void BuildClickMask(GameObject& root)
{
    // A unit square centred on the origin, on the click plane; the layout stretches it over the level.
    root.name = "ClickMask";
    root.layer = Layers::ClickPlane;
    Box(root, {1, 1}, {}, true);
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
