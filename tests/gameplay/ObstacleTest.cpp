#include "content/Templates.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/ObstacleVisual3D.h"
#include "gameplay/Oscillate.h"
#include "levelgen/PatternWall.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

TEST(Obstacle, ZoningThemeUsesTheOtherVisual)
{
    for (const char* cohort : {"", "AB_ZoningTheme"}) {
        LevelTestScene scene(cohort);
        GameObject& o = scene.engine.Instantiation(BuildMultiplicator, {0, 0, 0});
        auto& gate = *o.GetComponent<Multiplicator>();
        gate.Init(6, 2, PlainLevelData(), false);
        const bool zoning = std::string(cohort) == "AB_ZoningTheme";
        EXPECT_EQ(gate.n_usedVisual.Get(),
                  zoning ? gate.m_newObstacleVisual.Get() : gate.m_objectVisual.Get());
        EXPECT_TRUE(gate.m_objectVisual->gameObject().activeSelf() != zoning);
        EXPECT_TRUE(gate.m_newObstacleVisual->gameObject().activeSelf() == zoning);
    }
}

TEST(Obstacle, JellyVisualKeepsBordersAndDetailsAtTheirWorldSize)
{
    LevelTestScene scene("AB_ZoningTheme");
    GameObject& o = scene.engine.Instantiation(BuildMultiplicator, {0, 0, 0});
    o.transform().SetLocalScale({1, 2, 1});
    auto& gate = *o.GetComponent<Multiplicator>();
    auto data = PlainLevelData();
    data->MultiplicatorList = {4};
    gate.Init(6, 2, data, false);
    auto* jelly = dynamic_cast<ObstacleVisual3D*>(gate.n_usedVisual.Get());
    ASSERT_TRUE(jelly);
    EXPECT_EQ(jelly->transform().localScale(), Vec3(5.5f, 2, 1)) << "the margin comes off the width";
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
    EXPECT_EQ(jelly->JellyColor(), it->Mat);
}

TEST(Obstacle, OscillatingGateIsFourWideWithWallsAndDrawsItsWayFirst)
{
    LevelTestScene scene;
    Random::InitState(9);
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
    EXPECT_FLOAT_EQ(osc->m_posXMax, 7.5f - 2);
    EXPECT_FLOAT_EQ(gate.n_usedVisual->IndexColor(), index);
    EXPECT_EQ(gate.Size(), Vec2(4, 2));
    std::vector<PatternWall*> walls;
    o.GetComponentsInChildren(walls, true);
    ASSERT_EQ(walls.size(), 2u);
    for (PatternWall* w : walls) {
        EXPECT_NEAR(std::fabs(w->transform().position().x - 3), 2, 1e-5f);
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
    const Case cases[] = {{{1, 2, 0}, {1, 6, 0}}, {{0, 0, 0}, {3, -4, 0}}, {{2, 2, 0}, {2, 2, 0}}};
    for (const Case& c : cases) {
        GameObject& o = scene.engine.Instantiation(BuildPatternWall, {});
        auto& wall = *o.GetComponent<PatternWall>();
        wall.Init(c.from, c.to, 0.5f);
        const float length = Vec3::Distance(c.from, c.to);
        EXPECT_EQ(o.transform().position(), c.from);
        EXPECT_EQ(wall.m_NCorps->transform().localScale(), Vec3(0.5f, length, 1));
        EXPECT_EQ(wall.m_N1->transform().localScale(), Vec3(0.5f, 0.5f, 1));
        EXPECT_EQ(wall.m_N3->transform().localScale(), Vec3(0.5f, 0.5f, 1));
        const Vec3 end = wall.m_N3->transform().position();
        EXPECT_NEAR(end.x, c.to.x, 1e-5f);
        EXPECT_NEAR(end.y, c.to.y, 1e-5f);
    }
}
