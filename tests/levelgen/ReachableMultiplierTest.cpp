// A step the pour cannot multiply in is lost whatever the aim: the builder gives such a step one
// gate of the data's smallest factor, and only such a step.
#include "gameplay/Multiplicator.h"
#include "gameplay/Obstacle.h"
#include "gameplay/Substractor.h"
#include "levelgen/LGS_Procedural.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

// Tolerance for positions and widths computed in floats.
constexpr float kEps = 1e-4f;

enum class Kind { Multiply, Subtract, Oscillating };

// x is the gate's centre and width its full span; the test puts each at height 8.
struct Gate {
    Kind kind;
    float x, width;
};

std::vector<Multiplicator*> MultipliersUnder(GameObject& root)
{
    std::vector<Multiplicator*> out;
    root.GetComponentsInChildren(out, true);
    return out;
}

} // namespace

// Each case sets up one step by hand, with its gates and its list of empty cells, and runs the
// repair once. The result must match in its return value, the number of multipliers, the cells
// left over and the place of the new gate.
TEST(ReachableMultiplier, AStepWithoutOneGetsOneInTheHighestEmptyCellUnderTheTravel)
{
    // Width 15 and a bucket of 3: the spout travels over x in [-7, 5.25], middle -0.875.
    struct Case {
        const char* name;
        std::vector<Gate> gates;
        std::vector<LevelPatternEmptySlot> slots;
        std::optional<Vec2> placedAt; // none: the step is left as it is
        float placedWidth = 0;
    };
    // Of the three upper cells, the one at 0 lies nearest the travel's middle: 0.875 away, against
    // 4.125 for -5 and 5.875 for 5. It is listed after a lower cell and another upper one, so
    // taking the first entry would fail.
    const std::vector<LevelPatternEmptySlot> twoRows{
        {{-5, 2, 0}, {5, 1}}, {{5, 8, 0}, {5, 1}}, {{0, 8, 0}, {5, 1}}, {{-5, 8, 0}, {5, 1}}};
    // Reach is judged by a gate's edges and not its centre: at 6 with width 2 it starts at 5,
    // inside the travel's end of 5.25, while at 6.6 with width 1.5 it starts at 5.85, outside.
    const Case cases[] = {
        {"nothing at all", {}, twoRows, Vec2{0, 8}, 5},
        {"a multiplier under the travel", {{Kind::Multiply, -5, 5}}, twoRows, std::nullopt},
        {"a multiplier touching the travel's end", {{Kind::Multiply, 6, 2}}, twoRows, std::nullopt},
        {"only a multiplier past the travel", {{Kind::Multiply, 6.6f, 1.5f}}, twoRows, Vec2{0, 8}, 5},
        {"only subtracting gates", {{Kind::Subtract, 0, 5}, {Kind::Subtract, -5, 5}}, twoRows, Vec2{0, 8}, 5},
        {"a moving multiplier reaches every cell", {{Kind::Oscillating, 6.6f, 1.5f}}, twoRows, std::nullopt},
        {"the lower row when the upper one is full",
         {{Kind::Subtract, 0, 5}},
         {{{-5, 2, 0}, {5, 1}}, {{0, 2, 0}, {5, 1}}},
         Vec2{0, 2},
         5},
        {"no empty cell under the travel", {}, {{{6.6f, 8, 0}, {1.5f, 1}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTestScene scene;
        auto data = PlainLevelData(2, 2, 3);
        // The smallest factor is not the first, so a repair that took the front of the list would
        // place a 4.
        data->MultiplicatorList = {4, 2, 3};
        StepBuilder g(scene, data);
        LevelStep& step = g.Step();
        const auto& prefabs = *GameLevelContent()->prefabs;
        for (const Gate& gate : c.gates) {
            const Template& t = gate.kind == Kind::Multiply   ? prefabs.m_multiplicatorPrefab
                                : gate.kind == Kind::Subtract ? prefabs.m_substractorPrefab
                                                              : prefabs.m_multiplicatorOscillatePrefab;
            // The gates hang under the step because reachability is looked up among the step's
            // children.
            GameObject& o = scene.levelManager.Instantiation(t, {gate.x, 8, 0}, 0, &step.gameObject());
            o.GetComponent<Obstacle>()->Init(gate.width, 1, data, false);
        }
        // The repair goes by this list and not by the gates present: in "only subtracting gates"
        // the cell at (0, 8) is listed though a gate is there, and it is still the one filled.
        g.gen.m_levelPatternEmptySlotList = c.slots;
        const size_t before = MultipliersUnder(step.gameObject()).size();

        const bool placed = g.gen.EnsureReachableMultiplier(step);

        const auto after = MultipliersUnder(step.gameObject());
        EXPECT_EQ(placed, c.placedAt.has_value());
        ASSERT_EQ(after.size(), before + (placed ? 1 : 0));
        // A step that got a gate must now count as reachable. Cases that place nothing are let
        // through, since a step with no empty cell under the travel stays without a multiplier.
        EXPECT_TRUE(g.gen.HasReachableMultiplier(step) || !c.placedAt);
        EXPECT_EQ(g.gen.m_levelPatternEmptySlotList.size(), c.slots.size() - (placed ? 1 : 0))
            << "a filled cell is no longer free for a teleporter";
        if (!c.placedAt) continue;
        // The new gate is expected last in the search order. That matters for "only a multiplier
        // past the travel", where the step now holds two.
        const Multiplicator* added = after.back();
        EXPECT_NEAR(added->transform().position().x, c.placedAt->x, kEps);
        EXPECT_NEAR(added->transform().position().y, c.placedAt->y, kEps);
        EXPECT_NEAR(added->Size().x, c.placedWidth, kEps);
        EXPECT_EQ(added->m_operator, 2) << "the data's smallest factor";
        EXPECT_FALSE(added->m_hideObstacle);
    }
}

// Builds one row with CreatObstacle and looks at which cells became multipliers. With keepOneOpen
// set, a row that would otherwise subtract all the way along the travel must give up one cell.
TEST(ReachableMultiplier, AStepsFirstRowIsNeverClosedUnderTheWholeTravel)
{
    // Every cell wants a subtracting gate; the travel ends at x = 5.25.
    struct Case {
        const char* name;
        std::vector<float> limits;
        int budget;
        bool keepOneOpen;
        std::vector<float> multipliersAt;
    };
    // Neighbouring limits enclose a cell, so four limits make three cells, here centred on -5, 0
    // and 5. With {-7.5, 0, 5.5, 7.5} the last cell starts at 5.5, past the travel's end, so the
    // one from 0 to 5.5 changes instead, centred on 2.75. A budget of 2 leaves one of three cells
    // empty, and nothing needs to change.
    const Case cases[] = {
        {"a later row may close", {-7.5f, -2.5f, 2.5f, 7.5f}, 3, false, {}},
        {"the last cell under the travel multiplies", {-7.5f, -2.5f, 2.5f, 7.5f}, 3, true, {5}},
        {"a cell past the travel does not count", {-7.5f, 0, 5.5f, 7.5f}, 3, true, {2.75f}},
        {"an empty cell already leaves it open", {-7.5f, -2.5f, 2.5f, 7.5f}, 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTestScene scene;
        auto data = PlainLevelData(2, 1, 3);
        // Full ratios make each cell ask for a subtracting gate, and a step limit of 5 stays above
        // the row's budget of 3, so the budget alone decides how many are placed.
        data->RatioObstacle = 1;
        data->RatioSubstractor = 1;
        data->NbrMaxSubByStep = 5;
        data->NbrMaxObstacleByLine = c.budget;
        StepBuilder g(scene, data);
        LevelStep& step = g.Step();
        g.gen.CreatObstacle(0, 4, 10, c.limits, true, false, false, step, c.keepOneOpen);
        std::vector<float> xs;
        for (const Multiplicator* m : MultipliersUnder(step.gameObject()))
            xs.push_back(m->transform().position().x);
        ASSERT_EQ(xs.size(), c.multipliersAt.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.multipliersAt[i], kEps);
        std::vector<Substractor*> subtracting;
        step.gameObject().GetComponentsInChildren(subtracting, true);
        // The multiplier replaces a subtracting gate and is not added to them: a budget of 3 gives
        // 2 + 1.
        EXPECT_EQ(subtracting.size() + xs.size(), size_t(c.budget));
    }
}

// Builds whole levels, twice per seed, from data that tends to leave steps without a multiplier.
// Every step must end up reachable, and both builds must give the same gates in the same places.
TEST(ReachableMultiplier, EveryBuiltStepCanMultiplyAndTheSameSeedBuildsTheSameLevel)
{
    struct Case {
        const char* name;
        float ratioObstacle, ratioSubtractor;
        int rows, columns;
    };
    // Empty rows, rows of subtracting gates and walls, and a mix of both.
    const Case cases[] = {
        {"empty rows", 0, 0, 1, 4},
        {"subtracting rows", 1, 1, 1, 3},
        {"sparse rows", 0.3f, 0.6f, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = PlainLevelData(3, c.rows, c.columns);
        data->RatioVerticalWall = 0.7f;
        data->RatioBifurcation = 0.5f;
        data->RatioObstacle = c.ratioObstacle;
        data->RatioSubstractor = c.ratioSubtractor;
        data->NbrMaxSubByStep = 5;
        data->MultiplicatorList = {3, 2};
        int repaired = 0;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            // The signature goes out by reference because ASSERT_TRUE needs a function returning
            // void. A failed assertion leaves just this lambda, and the test goes on with a
            // partial signature.
            auto build = [&](std::string& signature) {
                LevelTestScene scene;
                // Both builds start from a new scene and the same seed, so a difference between
                // them means that something other than the seed steers the builder.
                Random::InitState(seed);
                StepBuilder g(scene, data);
                g.gen.CreatLevel();
                for (const auto& stepRef : scene.game->m_LevelStepList) {
                    LevelStep* step = stepRef.Get();
                    ASSERT_TRUE(step);
                    EXPECT_TRUE(g.gen.HasReachableMultiplier(*step)) << "seed " << seed;
                    // Steps 1 and 2 may hold subtracting gates; a lone "X2" there is the repair's.
                    const auto gates = MultipliersUnder(step->gameObject());
                    // The bool adds 0 or 1. Both builds are counted, so a repaired step counts
                    // twice, which is harmless as the total is just compared with zero.
                    repaired += gates.size() == 1 && gates[0]->m_operator == 2;
                }
                for (Operator* o : scene.engine.FindObjectsOfType<Operator>())
                    signature += o->DisplayedText() + "@" +
                                 std::to_string(int(o->transform().position().x * 10)) + "," +
                                 std::to_string(int(o->transform().position().y * 10)) + ";";
            };
            std::string first, second;
            build(first);
            build(second);
            EXPECT_EQ(first, second) << "seed " << seed;
        }
        // Without this check the test could pass on data whose steps never need the repair.
        EXPECT_GT(repaired, 0) << "the data must make steps the builder has to repair";
    }
}
