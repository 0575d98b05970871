#include "content/Templates.h"
#include "levelgen/LevelStep.h"
#include "platform/GameObject.h"

namespace bc {

namespace {

GameObject& Child(GameObject& parent, const char* name, Vec3 localPosition = {}, Vec3 localScale = {1, 1, 1})
{
    GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalScale(localScale);
    return child;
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
    // One unit tall from the origin, on the outer (-x) side of its line; the layout stretches it
    // to the step's height and mirrors the right one.
    root.name = "Wall";
}

void BuildGlissiere(GameObject& root)
{
    // One unit long along its up direction, thickness on the -x side (below the slope once the
    // layout has set its scale).
    root.name = "Glissiere";
}

void BuildBallBucket(GameObject& root)
{
    // Pivot at the rim: the cup hangs below it. N3 is the part sized by the bucket's width and height.
    root.name = "BallBucket";
    GameObject& n1 = Child(root, "N1");
    GameObject& n2 = Child(n1, "N2");
    Child(n2, "Spout", {0.5f, 0, 0});
    Child(root, "N3");
}

void BuildFinalBucket(GameObject& root)
{
    root.name = "FinalEnding";
    GameObject& cup = Child(root, "FinalBucket");
    Child(cup, "N1");
    Child(cup, "N2");
    Child(root, "FlatGround", {0, -9, 0});
}

void BuildPachinkoEnding(GameObject& root)
{
    root.name = "PachinkoEnding";
    GameObject& cup = Child(root, "FinalBucket");
    Child(cup, "N1");
    Child(cup, "N2");
    Child(root, "PachinkoField", {0, -6, 0});
}

void BuildFinalBreakableWall(GameObject& root)
{
    root.name = "FinalBreakableWall";
}

void BuildBallShrinker(GameObject& root)
{
    root.name = "BallShrinker";
}

void BuildDestroyLostBall(GameObject& root)
{
    root.name = "DestroyLostBall";
}

void BuildFond(GameObject& root)
{
    // One unit tall from the origin upwards, one unit wide, centred on x.
    root.name = "Fond";
}

void BuildClickMask(GameObject& root)
{
    // A unit square centred on the origin; the layout stretches it over the whole level.
    root.name = "ClickMask";
}

void BuildPitStop(GameObject& root)
{
    root.name = "PitStop";
}

} // namespace bc
