// What the level builder places, where, and with which Init arguments: the first balls, the rows
// that move, the special obstacles of gaps and cells, the caps per step and the older layout's cohort.
#include "core/CohortNames.h"
#include "core/NbrDePartie.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/Bumper.h"
#include "gameplay/Movable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Oscillate.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Substractor.h"
#include "gameplay/Teleporter.h"
#include "levelgen/LGS_Procedural.h"
#include "levelgen/PatternWall.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

constexpr float kEps = 1e-4f;

Vec3 At(const Component* c)
{
    return c->transform().position();
}
float X(const GameObject* o)
{
    return o->transform().position().x;
}
float Y(const GameObject* o)
{
    return o->transform().position().y;
}

/// Start and end of every pattern wall, world.
std::vector<std::pair<Vec2, Vec2>> PatternWalls(LevelTestScene& scene)
{
    std::vector<std::pair<Vec2, Vec2>> out;
    for (GameObject* w : scene.Named("PatternWall")) {
        const PatternWall* pw = w->GetComponent<PatternWall>();
        const Vec3 end = w->transform().TransformPoint(pw->m_N3->transform().localPosition());
        out.emplace_back(w->transform().position().xy(), end.xy());
    }
    return out;
}

/// The step whose span holds world y `y`.
int StepOf(const LevelTestScene& scene, float y)
{
    const auto& steps = scene.game->m_LevelStepList;
    for (size_t k = 0; k < steps.size(); ++k)
        if (y <= steps[k]->m_PosYMax && y >= steps[k]->m_PosYMin) return int(k);
    return -1;
}

void GamesStarted(int n)
{
    for (int i = 0; i < n; ++i)
        NbrDePartie::Add();
}

} // namespace

// The first balls are asked of the ball manager one above the other over the first bucket, each
// up to half a unit aside; nothing else is asked for.
TEST(LevelBuilderRules, TheFirstBallsAreRequestedAboveTheFirstBucket)
{
    struct Case {
        int balls;
        float radius;
        std::vector<float> heights; ///< above the bucket
    };
    const Case cases[] = {{3, 0.75f, {1, 1.75f, 2.5f}}, {5, 0.5f, {1, 1.5f, 2, 2.5f, 3}}};
    std::vector<float> offsets;
    for (const Case& c : cases)
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::to_string(c.balls) + " balls, seed " + std::to_string(seed));
            LevelTestScene scene;
            TestSceneManagers pool;
            QualityConfig tier;
            tier.NbBallMax = 20;
            pool.tier = tier;
            pool.ballTemplate = BallTemplate();
            scene.AddManagers(pool); // no frame runs: the requests stay queued
            auto global = std::make_shared<LevelGlobalInfoConfig>();
            global->m_NbrFirstBalls = c.balls;
            global->m_RadiusBall = c.radius;
            Random::InitState(seed);
            StepBuilder b(scene, PlainLevelData(2, 0, 1), global);
            (void)b.gen.CreatLevel();

            const auto buckets = scene.Named("BallBucket");
            ASSERT_EQ(buckets.size(), 2u);
            const Vec3 first = buckets[0]->transform().position();
            ASSERT_EQ(first, Vec3(0, -12, 0));
            ASSERT_EQ(scene.balls->NbBallRequested(), c.balls);
            for (int i = 0; i < c.balls; ++i) {
                BallRequest r = scene.balls->m_BallRequests.Dequeue();
                EXPECT_NEAR(r.Pos().y - first.y, c.heights[size_t(i)], kEps) << "ball " << i;
                EXPECT_FLOAT_EQ(r.Pos().z, first.z);
                EXPECT_LE(std::fabs(r.Pos().x - first.x), 0.5f) << "ball " << i;
                EXPECT_FALSE(r.OnBallCreated()) << "nobody waits for them";
                offsets.push_back(r.Pos().x - first.x);
            }
            EXPECT_EQ(scene.game->NbActiveBall, 0);
        }
    // Spread over the whole interval, both sides.
    EXPECT_LT(*std::min_element(offsets.begin(), offsets.end()), -0.3f);
    EXPECT_GT(*std::max_element(offsets.begin(), offsets.end()), 0.3f);
}

// Rows after the first may be one oscillating gate or, with the interactive obstacles on, one
// movable gate: the gate 4 units wide at the row's middle height, within W/2 − 2 of the centre, a
// subtracting one (always oscillating) when subtractions are allowed and not yet used up. Such a row
// gets no vertical wall, but the separators it drew still send slanted walls into the gap below.
TEST(LevelBuilderRules, OscillatingAndMovableRows)
{
    struct Case {
        const char* name;
        float ratioOscillate;
        float movableRatio;
        int gamesStarted;
        int stepId;
        std::vector<std::string> movingRows; ///< template of rows 1 and 2; empty: plain rows
    };
    const Case cases[] = {
        {"oscillating, step 1", 1, 0, 0, 1, {"SubstractorOscillate", "MultiplicatorOscillate"}},
        {"oscillating, step 0", 1, 0, 0, 0, {"MultiplicatorOscillate", "MultiplicatorOscillate"}},
        {"movable, step 1", 0, 1, 5, 1, {"SubstractorOscillate", "MultiplicatorMovable"}},
        {"movable, step 0", 0, 1, 5, 0, {"MultiplicatorMovable", "MultiplicatorMovable"}},
        {"oscillation first", 1, 1, 5, 0, {"MultiplicatorOscillate", "MultiplicatorOscillate"}},
        {"movable with too few games", 0, 1, 4, 1, {}},
    };
    const char* moving[] = {"SubstractorOscillate", "MultiplicatorOscillate", "MultiplicatorMovable"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelTestScene scene;
        GamesStarted(c.gamesStarted);
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled = true;
        RemoteConfigLoader::InteractiveObstacleConfig.MovableRatio = c.movableRatio;
        auto data = PlainLevelData(2, 3, 3);
        data->RatioOscillate = c.ratioOscillate;
        data->RatioVerticalWall = 1;
        data->RatioBifurcation = 1;
        data->RatioSubstractor = 1; // RatioObstacle is 0: only the moving rows hold a gate
        data->NbrMaxSubByStep = 1;
        StepBuilder b(scene, data);
        LevelStep& step = b.Step();
        // Field 0..10: rows 8..10, 4..6 and 0..2 with gaps of 2.
        b.gen.CreateWallPattern(0, 10, c.stepId, step);

        std::vector<GameObject*> gates;
        for (const char* name : moving)
            for (GameObject* o : scene.Named(name))
                gates.push_back(o);
        std::sort(gates.begin(), gates.end(), [](GameObject* a, GameObject* o) { return Y(a) > Y(o); });
        ASSERT_EQ(gates.size(), c.movingRows.size());
        const float rowCentre[] = {5, 1};
        for (size_t i = 0; i < gates.size(); ++i) {
            const Obstacle* gate = gates[i]->GetComponent<Obstacle>();
            EXPECT_EQ(gates[i]->name, c.movingRows[i]) << "row " << i + 1;
            EXPECT_EQ(gates[i]->parent(), &step.gameObject());
            EXPECT_NEAR(Y(gates[i]), rowCentre[i], kEps);
            EXPECT_LE(std::fabs(X(gates[i])), 7.5f - 2 + kEps);
            EXPECT_NEAR(gate->Size().x, 4, kEps);
            EXPECT_NEAR(gate->Size().y, 0.8f, kEps) << "0.4 of the row";
            EXPECT_FALSE(gate->m_hideObstacle);
            float travel = -1;
            if (const Oscillate* o = gates[i]->GetComponent<Oscillate>()) travel = o->m_posXMax;
            if (const Movable* m = gates[i]->GetComponent<Movable>()) travel = m->m_posXMax;
            EXPECT_NEAR(travel, 7.5f - 2, kEps) << "a gate 4 wide";
        }

        int vertical[3] = {}, slantedBelowRow1 = 0;
        for (const auto& [from, to] : PatternWalls(scene)) {
            if (to.y > from.y) {
                for (int row = 0; row < 3; ++row)
                    vertical[row] += std::fabs(from.y - (8 - 4 * float(row))) < kEps;
            } else if (std::fabs(from.y - 4) < kEps) {
                ++slantedBelowRow1;
            }
        }
        EXPECT_EQ(vertical[0], 2) << "the first row never moves";
        const int expectedWalls = c.movingRows.empty() ? 2 : 0;
        EXPECT_EQ(vertical[1], expectedWalls);
        EXPECT_EQ(vertical[2], expectedWalls);
        EXPECT_GE(slantedBelowRow1, 1) << "the drawn separators go on below";
    }

    // The oscillating gate's x is drawn over the whole allowed span.
    float widest = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        LevelTestScene scene;
        Random::InitState(seed);
        auto data = PlainLevelData(2, 2, 1);
        data->RatioOscillate = 1;
        StepBuilder b(scene, data);
        b.gen.CreateWallPattern(0, 10, 0, b.Step());
        for (GameObject* o : scene.Named("MultiplicatorOscillate")) {
            EXPECT_LE(std::fabs(X(o)), 5.5f + kEps);
            widest = std::max(widest, std::fabs(X(o)));
        }
    }
    EXPECT_GT(widest, 4.5f);
}

// A gap may hold a pachinko zone or a row of blades only in a step of one or two rows; it then
// holds nothing else. With more rows, or in the older layout, the gap gets slanted walls.
TEST(LevelBuilderRules, PachinkoZonesAndBladesOnlyWithAtMostTwoRows)
{
    struct Case {
        const char* cohort;
        int rows;
        float ratioPatchinko;
        size_t poles, blades;
    };
    const Case cases[] = {
        {"", 2, 1, 14, 0},
        {"", 2, 0, 0, 3},
        {"", 3, 1, 0, 0},
        {"", 3, 0, 0, 0},
        {CohortNames::PreviousVersion, 2, 1, 0, 0},
        {CohortNames::PreviousVersion, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*c.cohort ? c.cohort : "no cohort") + ", " + std::to_string(c.rows) +
                     " rows, RatioPatchinko " + std::to_string(c.ratioPatchinko));
        LevelTestScene scene(c.cohort);
        auto data = PlainLevelData(2, c.rows, 5);
        data->RatioVariousBifurcation = 1;
        data->RatioPatchinko = c.ratioPatchinko;
        data->RatioVerticalWall = 1;
        data->RatioBifurcation = 1;
        StepBuilder b(scene, data);
        LevelStep& step = b.Step();
        // Two rows: 6..9 and 0..3 with the gap 3..6 between them.
        b.gen.CreateWallPattern(0, 9, 1, step);

        const auto poles = scene.Named("PatchinkoPole");
        EXPECT_EQ(poles.size(), c.poles);
        for (const GameObject* p : poles) {
            EXPECT_GT(p->transform().position().y, 3);
            EXPECT_LT(p->transform().position().y, 6);
        }
        std::vector<SpinningBlades*> blades;
        step.gameObject().GetComponentsInChildren(blades, true);
        EXPECT_EQ(blades.size(), c.blades);
        for (const SpinningBlades* s : blades)
            EXPECT_NEAR(At(s).y, 4.5f, kEps) << "in the middle of the gap";

        size_t slanted = 0;
        for (const auto& [from, to] : PatternWalls(scene))
            slanted += to.y < from.y;
        if (c.poles + c.blades > 0) {
            EXPECT_EQ(slanted, 0u) << "nothing else goes into that gap";
        } else {
            EXPECT_GT(slanted, 0u);
        }
    }
}

// A cell becomes a breakable wall only when it is wider than 3 and narrower than 10, at most one
// per row; the wall sits at the cell's centre at the top of the scene, as wide as the cell, 1 high,
// with one of the level's goals.
TEST(LevelBuilderRules, BreakableWallsOnlyInCellsWiderThanThreeAndNarrowerThanTen)
{
    struct Case {
        float left, right; ///< cell limits
        bool wall;
    };
    // W = 21, so every one of these cells is narrow enough for a subtracting gate.
    const Case cases[] = {
        {-10.5f, -7.5f, false}, {-10.5f, -7.25f, true}, {-10.5f, -0.75f, true}, {-10.5f, -0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.right - c.left) + " wide");
        LevelTestScene scene;
        auto data = PlainLevelData(2, 1, 1);
        data->Width = 21;
        data->RatioObstacle = 1;
        data->RatioSubstractor = 1;
        data->RatioBreakableWall = 1;
        data->NbrMaxSubByStep = 5;
        data->BreakableWallList = {10, 20, 30};
        StepBuilder b(scene, data);
        LevelStep& step = b.Step();
        b.gen.CreatObstacle(0, 4, 10, {c.left, c.right}, true, false, true, step);

        const auto walls = scene.engine.FindObjectsOfType<BreakableWall>();
        std::vector<Substractor*> subs;
        step.gameObject().GetComponentsInChildren(subs, true);
        ASSERT_EQ(walls.size(), c.wall ? 1u : 0u);
        EXPECT_EQ(subs.size(), c.wall ? 0u : 1u) << "otherwise the cell holds a subtracting gate";
        if (!c.wall) continue;
        const BreakableWall& w = *walls[0];
        EXPECT_EQ(At(&w), Vec3((c.left + c.right) / 2, 2, 0));
        EXPECT_EQ(w.gameObject().parent(), nullptr);
        EXPECT_FLOAT_EQ(w.m_Largeur, c.right - c.left);
        EXPECT_FLOAT_EQ(w.m_Hauteur, 1);
        EXPECT_TRUE(w.m_Goal == 10 || w.m_Goal == 20 || w.m_Goal == 30) << w.m_Goal;
        EXPECT_FALSE(w.HasReward);
        EXPECT_EQ(b.gen.m_nbrSubCreatedInThisStep, 0) << "a wall is not a subtracting gate";
    }

    // Three cells 5 wide in each of two rows: one wall per row, the other cells subtract.
    LevelTestScene scene;
    auto data = PlainLevelData(2, 1, 1);
    data->RatioObstacle = 1;
    data->RatioSubstractor = 1;
    data->RatioBreakableWall = 1;
    data->NbrMaxSubByStep = 10;
    StepBuilder b(scene, data);
    LevelStep& step = b.Step();
    b.gen.CreatObstacle(6, 10, 10, {-7.5f, -2.5f, 2.5f, 7.5f}, true, false, true, step);
    b.gen.CreatObstacle(0, 4, 10, {-7.5f, -2.5f, 2.5f, 7.5f}, true, false, true, step);
    std::vector<float> wallRows;
    for (BreakableWall* w : scene.engine.FindObjectsOfType<BreakableWall>()) {
        EXPECT_NEAR(At(w).x, -5, kEps) << "the first cell of its row";
        wallRows.push_back(At(w).y);
    }
    std::sort(wallRows.begin(), wallRows.end());
    ASSERT_EQ(wallRows.size(), 2u);
    EXPECT_FLOAT_EQ(wallRows[0], 2);
    EXPECT_FLOAT_EQ(wallRows[1], 8);
    EXPECT_EQ(b.gen.m_nbrSubCreatedInThisStep, 4);
}

// At most NbrMaxMysteryByStep obstacles of a step are mystery ones, the first ones placed; the
// count starts again in every step.
TEST(LevelBuilderRules, MysteryObstaclesUpToTheCapOfEachStep)
{
    for (int cap : {0, 2, 5}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        LevelTestScene scene;
        auto data = PlainLevelData(2, 3, 4);
        data->RatioVerticalWall = 1;
        data->RatioObstacle = 1;
        data->NbrMaxObstacleByLine = 4;
        data->RatioMystery = 1;
        data->NbrMaxMysteryByStep = cap;
        StepBuilder b(scene, data);
        (void)b.gen.CreatLevel();
        for (size_t k = 0; k < 2; ++k) {
            std::vector<Multiplicator*> gates;
            scene.game->m_LevelStepList.at(k)->gameObject().GetComponentsInChildren(gates, true);
            ASSERT_EQ(gates.size(), 12u) << "step " << k;
            // Placed row by row from the top, left to right.
            std::sort(gates.begin(), gates.end(), [](Multiplicator* a, Multiplicator* o) {
                return At(a).y != At(o).y ? At(a).y > At(o).y : At(a).x < At(o).x;
            });
            for (size_t i = 0; i < gates.size(); ++i)
                EXPECT_EQ(gates[i]->m_hideObstacle, int(i) < cap) << "step " << k << ", gate " << i;
        }
    }
}

// The older layout's cohort builds no mystery obstacle, breakable wall, pachinko zone, blades or
// teleporters, whatever the level data asks for.
TEST(LevelBuilderRules, TheOlderLayoutHasNoSpecialObstacles)
{
    struct Case {
        const char* what;
        std::function<void(LevelData&)> ask;
        std::function<size_t(LevelTestScene&)> count;
    };
    auto mysteries = [](LevelTestScene& s) {
        size_t n = 0;
        for (Obstacle* o : s.engine.FindObjectsOfType<Obstacle>())
            n += o->m_hideObstacle;
        return n;
    };
    const Case cases[] = {
        {"mystery gates",
         [](LevelData& d) {
             d.RatioObstacle = 1;
             d.RatioMystery = 1;
             d.NbrMaxMysteryByStep = 4;
         },
         mysteries},
        {"breakable walls",
         [](LevelData& d) {
             d.RatioObstacle = 1;
             d.RatioSubstractor = 1;
             d.RatioBreakableWall = 1;
         },
         [](LevelTestScene& s) { return s.engine.FindObjectsOfType<BreakableWall>().size(); }},
        {"pachinko zones",
         [](LevelData& d) {
             d.NbrLine.Min = d.NbrLine.Max = 2;
             d.RatioVariousBifurcation = 1;
             d.RatioPatchinko = 1;
         },
         [](LevelTestScene& s) { return s.Named("PatchinkoPole").size(); }},
        {"spinning blades",
         [](LevelData& d) {
             d.NbrLine.Min = d.NbrLine.Max = 2;
             d.RatioVariousBifurcation = 1;
         },
         [](LevelTestScene& s) { return s.engine.FindObjectsOfType<SpinningBlades>().size(); }},
        {"teleporters", [](LevelData& d) { d.RatioTeleporter = 1; },
         [](LevelTestScene& s) { return s.engine.FindObjectsOfType<Teleporter>().size(); }},
    };
    for (const Case& c : cases)
        for (const char* cohort : {"", CohortNames::PreviousVersion}) {
            SCOPED_TRACE(std::string(c.what) + (*cohort ? ", older layout" : ", no cohort"));
            LevelTestScene scene(cohort);
            auto data = PlainLevelData(2, 1, 4);
            data->RatioVerticalWall = 1;
            c.ask(*data);
            StepBuilder b(scene, data);
            (void)b.gen.CreatLevel();
            if (*cohort)
                EXPECT_EQ(c.count(scene), 0u);
            else
                EXPECT_GT(c.count(scene), 0u);
        }
}

// A bumper stands in the first cell of a step's last row, at the top of the scene, sized to the
// cell; it throws towards 2 to 3 units above the step's obstacle field, within 0.4 W of the centre;
// it is a mystery one when its cell is.
TEST(LevelBuilderRules, ABumperAimsAboveItsStepsFieldWithinFourTenthsOfTheWidth)
{
    for (const bool mystery : {false, true}) {
        SCOPED_TRACE(mystery ? "mystery cell" : "plain cell");
        LevelTestScene scene;
        auto data = PlainLevelData(2, 2, 4);
        data->Width = 21;
        data->RatioVerticalWall = 1;
        data->RatioObstacle = 1;
        data->NbrMaxObstacleByLine = 4;
        data->RatioBumper = 1;
        data->RatioMystery = mystery ? 1.0f : 0.0f;
        data->NbrMaxMysteryByStep = 99;
        StepBuilder b(scene, data);
        (void)b.gen.CreatLevel();

        const auto bumpers = scene.engine.FindObjectsOfType<Bumper>();
        ASSERT_EQ(bumpers.size(), 2u) << "one per step";
        std::vector<int> steps;
        for (const Bumper* bumper : bumpers) {
            const int k = StepOf(scene, At(bumper).y);
            ASSERT_GE(k, 0);
            steps.push_back(k);
            const LevelStep& step = *scene.game->m_LevelStepList[size_t(k)];
            // Field from PosYMin + 4 up to PosYMax − 20: 15 high, rows of 5 and a gap of 5.
            const float fieldTop = step.m_PosYMax - 17 - 3;
            const float lastRowCentre = step.m_PosYMin + 2 + 2 + 2.5f;
            EXPECT_EQ(bumper->gameObject().parent(), nullptr);
            EXPECT_NEAR(At(bumper).x, -10.5f + 5.25f / 2, kEps) << "the first cell";
            EXPECT_NEAR(At(bumper).y, lastRowCentre, kEps) << "the last row";
            EXPECT_NEAR(bumper->Size().x, 5.25f, kEps);
            EXPECT_NEAR(bumper->Size().y, 2, kEps) << "0.4 of the row";
            EXPECT_NEAR(bumper->m_HauteurGoalMinMax.x, fieldTop + 2, kEps);
            EXPECT_NEAR(bumper->m_HauteurGoalMinMax.y, fieldTop + 3, kEps);
            EXPECT_NEAR(bumper->m_PosXGoalMinMax.x, -0.4f * 21, kEps);
            EXPECT_NEAR(bumper->m_PosXGoalMinMax.y, 0.4f * 21, kEps);
            EXPECT_EQ(bumper->m_hideObstacle, mystery);
            EXPECT_EQ(bumper->m_Mysterytext->activeSelf(), mystery);
        }
        std::sort(steps.begin(), steps.end());
        EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    }
}
