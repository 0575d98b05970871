/*
 * Checks how Multiplicator and Substractor pick their number and label in Init, and how the visual
 * supplies the index for that pick. Most cases build a bare gate around a visual with a chosen
 * index, so the expected number can be worked out by hand; the others instantiate the real
 * templates. The list entry is found by scaling the index to the last position and rounding, and
 * the visual is then coloured with the same number. A forced gate, a mystery gate and a negative
 * number are the exceptions covered.
 */
#include "content/Templates.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/ObstacleVisual2D.h"
#include "gameplay/Substractor.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

/// A visual whose random index is chosen by the test.
struct FixedVisual : ObstacleVisual {
    float fixed = 0;
    int colouredWith = -1;
    // The base runs first and the chosen index is written afterwards, so whatever the base left in
    // m_indexColor cannot decide the number.
    void Init(Vec2 size) override
    {
        ObstacleVisual::Init(size);
        m_indexColor = fixed;
    }
    // Only records the number, without calling the base, so a test can compare it with the gate's
    // operator.
    void InitColor(int value) override { colouredWith = value; }
};

// Builds a gate whose visual is a FixedVisual child. The reference must be in place before the
// caller runs Init, which takes the index from it.
template <class Gate> Gate& GateWithIndex(Engine& engine, float index)
{
    GameObject& root = engine.CreateObject("gate");
    Gate& gate = root.AddComponent<Gate>();
    auto& visual = engine.CreateObject("visual", &root).AddComponent<FixedVisual>();
    visual.fixed = index;
    gate.m_objectVisual = Ref<ObstacleVisual>(&visual);
    return gate;
}

} // namespace

TEST(Gate, NumberAndColourComeFromTheSameDrawWithTiesToEven)
{
    struct Case {
        std::vector<int> list;
        float index;
        int expected;
    };
    const Case cases[] = {
        {{2, 3, 4}, 0.25f, 2}, // 0.5 rounds to 0
        {{2, 3, 4}, 0.75f, 4}, // 1.5 rounds to 2
        {{2, 3, 4}, 0.5f, 3},         {{2, 3, 4}, 0.3f, 3},
        {{2, 3, 4}, 1.0f, 4},         {{10, 20}, 0.5f, 10}, // 0.5 rounds to 0
        {{10, 20}, 0.51f, 20},        {{7}, 0.9f, 7},
        {{1, 2, 3, 4, 5}, 0.625f, 3}, // 2.5 rounds to 2: the third entry
    };
    for (const Case& c : cases) {
        LevelTestScene scene;
        auto data = PlainLevelData();
        data->MultiplicatorList = c.list;
        data->SubstractorList = c.list;
        auto& mult = GateWithIndex<Multiplicator>(scene.engine, c.index);
        mult.Init(5, 2, data, false);
        EXPECT_EQ(mult.m_operator, c.expected) << c.index;
        // The cast holds because GateWithIndex gave the gate a FixedVisual and no other visual.
        EXPECT_EQ(static_cast<FixedVisual*>(mult.n_usedVisual.Get())->colouredWith, c.expected);
        EXPECT_EQ(mult.DisplayedText(), "X" + std::to_string(c.expected));
        auto& sub = GateWithIndex<Substractor>(scene.engine, c.index);
        sub.Init(5, 2, data, false);
        EXPECT_EQ(sub.m_operator, c.expected) << c.index;
        EXPECT_EQ(sub.DisplayedText(), "-" + std::to_string(c.expected));
    }
}

TEST(Gate, TemplateColourFollowsTheNumber)
{
    LevelTestScene scene;
    auto data = PlainLevelData();
    data->MultiplicatorList = {2, 3, 4, 5};
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        GameObject& o = scene.engine.Instantiation(BuildMultiplicator, {0, 0, 0});
        auto& gate = *o.GetComponent<Multiplicator>();
        gate.Init(5, 2, data, false);
        auto* visual = dynamic_cast<ObstacleVisual2D*>(gate.n_usedVisual.Get());
        ASSERT_TRUE(visual);
        const float index = visual->IndexColor();
        // Four entries make 3 the last position: an index of 0.4 gives 1.2, rounds to 1 and picks
        // the number 3.
        EXPECT_EQ(gate.m_operator, data->MultiplicatorList[size_t(math::RoundToInt(index * 3))]);
        EXPECT_EQ(visual->BackgroundColor(), visual->m_color.Evaluate(index));
        EXPECT_EQ(visual->transform().localScale(), Vec3(5, 2, 1));
    }
}

TEST(Gate, MysteryGatesShowQuestionMarksAndUseTheLastEntryOnLevel1)
{
    for (int level : {1, 2}) {
        LevelTestScene scene({}, level);
        auto data = PlainLevelData();
        data->MysteryMultiplicatorList = {3, 4, 9};
        // Index 0 would pick the first entry, 3, so getting 9 on level 1 shows that the index is
        // passed over there.
        auto& gate = GateWithIndex<Multiplicator>(scene.engine, 0.0f);
        gate.Init(5, 2, data, true);
        EXPECT_EQ(gate.m_operator, level == 1 ? 9 : 3);
        EXPECT_TRUE(gate.m_hideObstacle);
        EXPECT_EQ(gate.DisplayedText(), "??");
        gate.m_hideObstacle = false;
        gate.UpdateOperator(gate.m_operator);
        EXPECT_EQ(gate.DisplayedText(), "X" + std::to_string(gate.m_operator));
    }
}

TEST(Gate, ForcedFactorSurvivesInitAndBoundsFollowTheWidth)
{
    LevelTestScene scene;
    auto data = PlainLevelData();
    auto& forced = GateWithIndex<Multiplicator>(scene.engine, 0.0f);
    // Must come before Init: the forced number makes Init return without choosing a visual or
    // setting bounds.
    forced.ForceInit(10);
    forced.Init(5, 2, data, false);
    EXPECT_EQ(forced.m_operator, 10);
    EXPECT_EQ(forced.DisplayedText(), "X10");
    EXPECT_EQ(forced.m_boundX, Vec2(0, 0)) << "a forced gate keeps its copies at its own x";
    EXPECT_FALSE(forced.n_usedVisual) << "Init did nothing";

    auto& gate = GateWithIndex<Multiplicator>(scene.engine, 0.0f);
    gate.Init(5, 2, data, false);
    // Half the width, 2.5, less 0.9 and 0.125 leaves copies between -1.475 and 1.475.
    EXPECT_NEAR(gate.m_boundX.x, 0.9f + 0.125f - 2.5f, 1e-5f);
    EXPECT_NEAR(gate.m_boundX.y, 2.5f - 0.9f - 0.125f, 1e-5f);
}

TEST(Gate, UpdateOperatorNeverShowsBelowZero)
{
    LevelTestScene scene;
    auto& gate = GateWithIndex<Substractor>(scene.engine, 0.0f);
    gate.Init(5, 2, PlainLevelData(), false);
    // The negative number is raised to 0 before it is stored, so operator and label agree.
    gate.UpdateOperator(-3);
    EXPECT_EQ(gate.m_operator, 0);
    EXPECT_EQ(gate.DisplayedText(), "-0");
}

TEST(Gate, MysteryCoverIsShownOnlyOnMysteryGates)
{
    for (bool mystery : {false, true}) {
        LevelTestScene scene;
        GameObject& o = scene.engine.Instantiation(BuildSubstractor, {0, 0, 0});
        auto& gate = *o.GetComponent<Substractor>();
        gate.Init(5, 2, PlainLevelData(), mystery);
        ASSERT_TRUE(gate.m_mysterieObject) << "the cover under the used visual";
        EXPECT_EQ(gate.m_mysterieObject->parent(), &gate.n_usedVisual->gameObject());
        EXPECT_EQ(gate.m_mysterieObject->activeSelf(), mystery);
        EXPECT_EQ(gate.DisplayedText(), mystery ? "??" : "-5");
        EXPECT_EQ(gate.m_operator, mystery ? 7 : 5) << "the mystery list is used for a mystery gate";
    }
}
