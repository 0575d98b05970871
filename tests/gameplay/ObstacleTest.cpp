/*
 * Checks the geometry and wiring that obstacle Init calls leave behind, using objects instantiated
 * from the real templates. Each test builds a LevelTestScene, instantiates a template, calls Init
 * with a size and then reads scales, positions, colliders and child objects. Scales are often
 * compared in world terms, since parts hang under stretched parents and have to make up for it.
 * The order matters throughout: cohort, wall width and random seed must be set before Init reads
 * them.
 */
#include "content/Templates.h"
#include "core/CohortNames.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/BreakableWallPart.h"
#include "gameplay/Bumper.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/ObstacleVisual3D.h"
#include "gameplay/Oscillate.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Substractor.h"
#include "gameplay/Teleporter.h"
#include "levelgen/PatternWall.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Renderable.h"
#include "platform/render/ShapeRenderer.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

TEST(Obstacle, ZoningThemeUsesTheOtherVisual)
{
    for (const char* cohort : {"", CohortNames::ZoningTheme}) {
        LevelTestScene scene(cohort);
        GameObject& o = scene.engine.Instantiation(BuildMultiplicator, {0, 0, 0});
        auto& gate = *o.GetComponent<Multiplicator>();
        gate.Init(6, 2, PlainLevelData(), false);
        const bool zoning = std::string(cohort) == CohortNames::ZoningTheme;
        EXPECT_EQ(gate.n_usedVisual.Get(),
                  zoning ? gate.m_newObstacleVisual.Get() : gate.m_objectVisual.Get());
        // The template carries both visuals, and Init leaves just one of them active, so the two
        // never show on top of each other.
        EXPECT_TRUE(gate.m_objectVisual->gameObject().activeSelf() != zoning);
        EXPECT_TRUE(gate.m_newObstacleVisual->gameObject().activeSelf() == zoning);
    }
}

TEST(Obstacle, JellyVisualKeepsBordersAndDetailsAtTheirWorldSize)
{
    LevelTestScene scene(CohortNames::ZoningTheme);
    GameObject& o = scene.engine.Instantiation(BuildMultiplicator, {0, 0, 0});
    // An uneven scale on the root makes the test stricter: borders and details have to undo this
    // stretch as well as that of the visual itself.
    o.transform().SetLocalScale({1, 2, 1});
    auto& gate = *o.GetComponent<Multiplicator>();
    auto data = PlainLevelData();
    // With a single entry the gate's number is 4 whatever index is drawn, so the material to look
    // for is known.
    data->MultiplicatorList = {4};
    gate.Init(6, 2, data, false);
    auto* jelly = dynamic_cast<ObstacleVisual3D*>(gate.n_usedVisual.Get());
    ASSERT_TRUE(jelly);
    // The width of 6 loses 0.5 and becomes 5.5. The root's scale does not show here because
    // localScale leaves parents out.
    EXPECT_EQ(jelly->transform().localScale(), Vec3(5.5f, 2, 1)) << "the margin comes off the width";
    // Only x is checked for the borders, whereas the details below must keep their size on both
    // axes.
    for (const auto& border : jelly->m_borders)
        EXPECT_NEAR(border->transform().lossyScale().x, 1.0f, 1e-5f);
    for (const auto& detail : jelly->m_keepUniform) {
        const Vec3 s = detail->transform().lossyScale();
        EXPECT_NEAR(s.x, 1.0f, 1e-5f);
        EXPECT_NEAR(s.y, 1.0f, 1e-5f);
    }
    const auto it = std::find_if(jelly->m_visualInfo.begin(), jelly->m_visualInfo.end(),
                                 [](const ObstacleVisual3D::MatInfo& m) { return m.Value == 4; });
    ASSERT_NE(it, jelly->m_visualInfo.end());
    // The jelly and its darker lower edge: both in the colour of the gate's number.
    ASSERT_EQ(jelly->m_jellyRenderer.size(), 2u);
    for (const auto& renderer : jelly->m_jellyRenderer)
        EXPECT_EQ(renderer->sharedMaterial(), it->Mat) << "the material of the gate's number";
}

TEST(Obstacle, OscillatingGateIsFourWideWithWallsAndDrawsItsWayFirst)
{
    LevelTestScene scene;
    Random::InitState(9);
    // Rehearses the draws that Init will make, then seeds again with 9 so that Init gets the same
    // values. The order is part of the contract: first the direction, then the visual's index. An
    // extra draw in between, or while the template is built, would break the comparison.
    const int way = Random::Range(-100, 100);
    const float index = Random::Value();
    Random::InitState(9);
    GameObject& o = scene.engine.Instantiation(BuildMultiplicatorOscillate, {3, -20, 0});
    auto& gate = *o.GetComponent<Multiplicator>();
    auto* osc = o.GetComponent<Oscillate>();
    ASSERT_TRUE(osc);
    EXPECT_FALSE(osc->enabled()) << "disabled until Init";
    gate.Init(4, 2, PlainLevelData(), false);
    EXPECT_TRUE(osc->Oscilliated());
    EXPECT_FLOAT_EQ(osc->m_way, way < 0 ? -1.0f : 1.0f);
    // Half the 15 wide level less half the gate's width of 4, so the gate's edge stops at the
    // level's side.
    EXPECT_FLOAT_EQ(osc->m_posXMax, 7.5f - 2);
    EXPECT_FLOAT_EQ(gate.n_usedVisual->IndexColor(), index);
    EXPECT_EQ(gate.Size(), Vec2(4, 2));
    std::vector<PatternWall*> walls;
    o.GetComponentsInChildren(walls, true);
    ASSERT_EQ(walls.size(), 2u);
    for (PatternWall* w : walls) {
        // The walls stand at the gate's edges, 3 - 2 = 1 and 3 + 2 = 5.
        EXPECT_NEAR(std::fabs(w->transform().position().x - 3), 2, 1e-5f);
        // Each wall starts 0.2 below the gate's bottom edge, at -21.2, and its length of 2.4 takes
        // it 0.2 past the top, to -18.8.
        EXPECT_NEAR(w->transform().position().y, -20 - 1 - 0.2f, 1e-5f);
        EXPECT_NEAR(w->m_NCorps->transform().localScale().y, 2.4f, 1e-5f);
        EXPECT_EQ(w->gameObject().parent(), &o) << "the walls travel with the gate";
    }
}

TEST(PatternWall, StretchesBetweenItsEnds)
{
    LevelTestScene scene;
    struct Case {
        Vec3 from, to;
    };
    // A vertical wall, a slanted one of length 5 that needs a rotation, and one whose ends
    // coincide, where the length is 0 and there is no direction to follow.
    const Case cases[] = {{{1, 2, 0}, {1, 6, 0}}, {{0, 0, 0}, {3, -4, 0}}, {{2, 2, 0}, {2, 2, 0}}};
    for (const Case& c : cases) {
        GameObject& o = scene.engine.Instantiation(BuildPatternWall, {});
        auto& wall = *o.GetComponent<PatternWall>();
        wall.Init(c.from, c.to, 0.5f);
        const float length = Vec3::Distance(c.from, c.to);
        EXPECT_EQ(o.transform().position(), c.from);
        // Only the body is stretched by the length; both end pieces keep the wall's thickness on
        // each axis, even at length 0.
        EXPECT_EQ(wall.m_NCorps->transform().localScale(), Vec3(0.5f, length, 1));
        EXPECT_EQ(wall.m_N1->transform().localScale(), Vec3(0.5f, 0.5f, 1));
        EXPECT_EQ(wall.m_N3->transform().localScale(), Vec3(0.5f, 0.5f, 1));
        // Read in world space, so it proves rotation and length together: a wrong angle would put
        // the far end away from the target.
        const Vec3 end = wall.m_N3->transform().position();
        EXPECT_NEAR(end.x, c.to.x, 1e-5f);
        EXPECT_NEAR(end.y, c.to.y, 1e-5f);
    }
}

TEST(Obstacle, TriggerStopsShortOfTheWalls)
{
    LevelTestScene scene;
    // Has to be set before Init, which takes the wall width off the trigger: 5 - 0.5 = 4.5. The
    // height stays as given.
    scene.levelManager.m_widthPatternWall = 0.5f;
    GameObject& o = scene.engine.Instantiation(BuildSubstractor, {0, 0, 0});
    auto& gate = *o.GetComponent<Substractor>();
    gate.Init(5, 2, PlainLevelData(), false);
    ASSERT_TRUE(gate.m_collider);
    EXPECT_EQ(gate.m_collider->size(), Vec2(4.5f, 2));
    EXPECT_TRUE(gate.m_collider->isTrigger());
}

TEST(Obstacle, SpecialObstaclesAreSizedToTheirCells)
{
    LevelTestScene scene;
    // Teleporter: the frame takes the cell's size, the drawing stays 0.8 narrower and 0.3 lower.
    GameObject& a = scene.engine.Instantiation(BuildTeleporter, {-3, 0, 0});
    GameObject& b = scene.engine.Instantiation(BuildTeleporter, {3, 0, 0});
    auto& ta = *a.GetComponent<Teleporter>();
    auto& tb = *b.GetComponent<Teleporter>();
    ta.Init({4, 1.5f}, tb);
    EXPECT_EQ(ta.m_N1->transform().localScale(), Vec3(4, 1.5f, 1));
    const auto* sprite = ta.m_objectVisual->gameObject().GetComponent<ShapeRenderer>();
    ASSERT_TRUE(sprite);
    // The sprite's size is multiplied by the frame's scale, so it has to be 0.8 on both axes: 0.8
    // × 4 = 3.2 and 0.8 × 1.5 = 1.2.
    EXPECT_NEAR(sprite->size.x * 4, 4 - 0.8f, 1e-5f);
    EXPECT_NEAR(sprite->size.y * 1.5f, 1.5f - 0.3f, 1e-5f);
    EXPECT_EQ(ta.m_TeleporterLinked.Get(), &tb);

    // Bumper: no level data, its target zone stored, the label only when a mystery.
    GameObject& bo = scene.engine.Instantiation(BuildBumper, {1, -30, 0});
    auto& bumper = *bo.GetComponent<Bumper>();
    // The first range is the target's height and the second its x, two arguments of the same type
    // that are easily swapped.
    bumper.Init(5, 1.2f, {-18, -17}, {-6, 6}, true);
    EXPECT_EQ(bumper.Size(), Vec2(5, 1.2f));
    EXPECT_EQ(bumper.m_HauteurGoalMinMax, Vec2(-18, -17));
    EXPECT_EQ(bumper.m_PosXGoalMinMax, Vec2(-6, 6));
    EXPECT_TRUE(bumper.m_Mysterytext->activeSelf());
    EXPECT_TRUE(bumper.m_hideObstacle);

    // Blades: the bar is stretched and held by a spring at its right end.
    GameObject& so = scene.engine.Instantiation(BuildSpinningBlades, {2, -10, 0});
    auto& blades = *so.GetComponent<SpinningBlades>();
    blades.Init(4.4f, 0.5f);
    EXPECT_EQ(blades.m_N1->transform().localScale(), Vec3(4.4f, 0.5f, 1));
    const auto* spring = so.GetComponent<SpringJoint2D>();
    ASSERT_TRUE(spring);
    // The anchor is local, half of 4.4 along the bar, and the connected anchor is the same point
    // in the world: 2 + 2.2 = 4.2. Both ends of the spring therefore meet when the bar is at rest.
    EXPECT_EQ(spring->anchor(), Vec2(2.2f, 0));
    EXPECT_EQ(spring->connectedAnchor(), Vec2(4.2f, -10));
    EXPECT_FLOAT_EQ(spring->dampingRatio(), 0.7f);
    EXPECT_FLOAT_EQ(spring->frequency(), 1.0f);
}

TEST(Obstacle, BreakableWallLaysOnePiecePerWholeUnit)
{
    LevelTestScene scene;
    GameObject& o = scene.engine.Instantiation(BuildBreakableWall, {1, -20, 0});
    auto& wall = *o.GetComponent<BreakableWall>();
    wall.Init(15, 3.5f, 1, false);
    // The width of 3.5 is cut down to 3 whole pieces, and each is then widened to 3.5 / 3, about
    // 1.167, so no gap remains.
    ASSERT_EQ(wall.m_NbrPart, 3);
    ASSERT_EQ(wall.m_WallPartList.size(), 3u);
    EXPECT_FLOAT_EQ(wall.m_AmplitudeYMax, 0.7f);
    EXPECT_EQ(wall.GoalText(), "15");
    EXPECT_EQ(wall.m_BoxCollider->size(), Vec2(3.5f, 3));
    // Raised by half its height of 3, so the box stands on the wall's own position instead of
    // being centred on it.
    EXPECT_EQ(wall.m_BoxCollider->offset(), Vec2(0, 1.5f));
    EXPECT_FALSE(wall.m_WallPartObject->activeSelf()) << "the template piece stays hidden";
    EXPECT_FALSE(wall.BubbleArea->activeSelf());
    const float step = 3.5f / 3;
    for (size_t i = 0; i < 3; ++i) {
        const BreakableWallPart& part = *wall.m_WallPartList[i];
        // Pieces are placed by their left edges: -0.75, 0.417 and 1.583. The last one ends at
        // 2.75, which is the wall's right edge, 1 + 1.75.
        EXPECT_NEAR(part.transform().position().x, 1 - 1.75f + float(i) * step, 1e-5f);
        EXPECT_NEAR(part.transform().localScale().x, step, 1e-5f) << "reaches the next piece or the end";
        EXPECT_FLOAT_EQ(part.transform().localScale().y, 1);
        // Borders show only where two pieces meet, so the first has none on its left and the last
        // none on its right.
        EXPECT_EQ(part.m_BorderLeft->activeSelf(), i != 0);
        EXPECT_EQ(part.m_BorderRight->activeSelf(), i != 2);
    }
}
