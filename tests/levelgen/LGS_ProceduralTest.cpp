/*
 * Builds levels, or single parts of them, from fixed level data and compares what lands in the
 * scene with coordinates and counts worked out by hand. A LevelTestScene comes first, then the
 * remote records and level data are set, and a StepBuilder or the scene's level manager does the
 * building. A test either creates a whole level or fills one step through Step() and a direct call
 * on the generator. Results are read back by object name, by component below a step, or by
 * component over the whole scene. The remote records are global state, so they are set again for
 * each scene that depends on them.
 */
#include "levelgen/LGS_Procedural.h"
#include "core/CohortNames.h"
#include "core/NbrDePartie.h"
#include "gameplay/BreakableWall.h"
#include "gameplay/Bumper.h"
#include "gameplay/Deletable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/ObstacleVisual.h"
#include "gameplay/SpinningBlades.h"
#include "gameplay/Substractor.h"
#include "gameplay/Teleporter.h"
#include "levelgen/PatternWall.h"
#include "support/LevelTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace bc;
using namespace bc::test;

namespace {

constexpr float kEps = 1e-4f;

float Y(const GameObject* o)
{
    return o->transform().position().y;
}
float X(const GameObject* o)
{
    return o->transform().position().x;
}

std::vector<float> Ys(const std::vector<GameObject*>& objects)
{
    std::vector<float> ys;
    for (auto* o : objects)
        ys.push_back(Y(o));
    return ys;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    // A fatal failure leaves only this helper, before the loop could read past the shorter list;
    // the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], kEps) << what << " [" << i << "]";
}

/// World start and end of a pattern wall.
std::pair<Vec2, Vec2> Ends(const GameObject* wall)
{
    const PatternWall* pw = wall->GetComponent<PatternWall>();
    // The end is m_N3's local position carried through the wall's own transform, which gives the
    // world point as long as m_N3 is a direct child of the wall.
    const Vec3 end = wall->transform().TransformPoint(pw->m_N3->transform().localPosition());
    return {wall->transform().position().xy(), end.xy()};
}

// Finds only what hangs below `root`. Breakable walls and bumpers stand at the top of the scene,
// so they have to be sought through the engine instead.
template <class T> std::vector<T*> Under(GameObject& root)
{
    std::vector<T*> out;
    root.GetComponentsInChildren(out, true);
    return out;
}

} // namespace

TEST(LGS_Procedural, ThreeStepGeometry)
{
    LevelTestScene scene;
    auto data = PlainLevelData(3, 0, 1); // no rows: the frame alone
    StepBuilder g(scene, data);
    const LevelInfo info = g.gen.CreatLevel();
    ASSERT_EQ(info.NumberOfStep, 3);
    EXPECT_FLOAT_EQ(g.gen.StepHeight(), 39);

    const auto& steps = scene.game->m_LevelStepList;
    ASSERT_EQ(steps.size(), 3u);
    // Each step is 39 high and starts where the one above ends, so step k runs from -39k down to
    // -39(k + 1).
    const float spans[3][2] = {{0, -39}, {-39, -78}, {-78, -117}};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(steps[k]->m_PosYMax, spans[k][0]);
        EXPECT_FLOAT_EQ(steps[k]->m_PosYMin, spans[k][1]);
    }
    // The first bucket hangs 12 below the top of its step; the later ones sit exactly on the
    // border with the step above. The ending takes the bottom of the last step, 3 · -39 = -117.
    ExpectNear(Ys(scene.Named("BallBucket")), {-12, -39, -78}, "buckets");
    ExpectNear(Ys(scene.Named("FinalEnding")), {-117}, "final bucket");
    EXPECT_EQ(scene.levelManager.EndingType, "Normal");

    const auto fond = scene.Named("Fond");
    ASSERT_EQ(fond.size(), 1u);
    EXPECT_FLOAT_EQ(Y(fond[0]), -262);
    EXPECT_FLOAT_EQ(fond[0]->transform().localScale().y, 262);
    EXPECT_FLOAT_EQ(fond[0]->transform().localScale().x, 15);
    EXPECT_FLOAT_EQ(fond[0]->transform().position().z, 0.75f);
    EXPECT_FLOAT_EQ(scene.Named("ClickMask").at(0)->transform().localScale().y, 39 * 3 + 100);

    // Shrinkers above the buckets of steps 1 and 2 and above the ending; removers below those buckets.
    ExpectNear(Ys(scene.Named("BallShrinker")), {-36, -75, -114}, "shrinkers");
    // These lie 5 below the buckets on the step borders, at -39 - 5 and -78 - 5. The first bucket
    // has none.
    ExpectNear(Ys(scene.Named("DestroyLostBall")), {-44, -83}, "lost-ball removers");

    const auto walls = scene.Named("Wall");
    ASSERT_EQ(walls.size(), 6u);
    for (size_t i = 0; i < walls.size(); ++i) {
        const float sign = i % 2 == 0 ? -1.0f : 1.0f; // left, then right
        EXPECT_FLOAT_EQ(X(walls[i]), sign * 7.5f);
        // Two walls per step in creation order, so i / 2 is the step. A wall is placed at the
        // bottom of its step and its y scale of 39 matches the step's height.
        EXPECT_FLOAT_EQ(Y(walls[i]), spans[i / 2][1]);
        EXPECT_EQ(walls[i]->transform().localScale(), Vec3(-sign, 39, 1)) << "the right wall is mirrored";
    }

    const auto slides = scene.Named("Glissiere");
    ASSERT_EQ(slides.size(), 6u);
    // A slide runs 5.9 outwards and 2 upwards, so it is √38.81 ≈ 6.23 long. From x = 1.6 that ends
    // at 1.6 + 5.9 = 7.5, right at the side wall.
    const float length = std::sqrt(5.9f * 5.9f + 2.0f * 2.0f);
    for (size_t i = 0; i < slides.size(); ++i) {
        const float sign = i % 2 == 0 ? 1.0f : -1.0f; // right, then left
        EXPECT_NEAR(X(slides[i]), sign * 1.6f, kEps);
        EXPECT_FLOAT_EQ(Y(slides[i]), spans[i / 2][1]);
        EXPECT_NEAR(slides[i]->transform().localScale().y, length, kEps);
        EXPECT_FLOAT_EQ(slides[i]->transform().localScale().x, -sign);
        const Vec2 up = slides[i]->transform().up();
        EXPECT_NEAR(up.x, sign * 5.9f / length, kEps) << "points at the wall";
        EXPECT_NEAR(up.y, 2.0f / length, kEps);
    }
}

TEST(LGS_Procedural, OneStepIsBothFirstAndLast)
{
    LevelTestScene scene;
    StepBuilder g(scene, PlainLevelData(1, 0, 1));
    g.gen.CreatLevel();
    // With a single step there is no border between steps, so what belongs to a border bucket, its
    // shrinker and its lost-ball remover, is absent, and the ending moves up to -39.
    ExpectNear(Ys(scene.Named("BallBucket")), {-12}, "bucket");
    ExpectNear(Ys(scene.Named("BallShrinker")), {-36}, "only the ending's shrinker");
    ExpectNear(Ys(scene.Named("FinalEnding")), {-39}, "ending");
    EXPECT_TRUE(scene.Named("DestroyLostBall").empty());
}

TEST(LGS_Procedural, RowsGapsAndSeparators)
{
    struct Case {
        int rows;
        std::vector<float> rowCentres; // gate y per row
        float gateHeight;
    };
    // A field from 0 to 10, ρ = 1: R = 1 is one row of height 10; R = 3 gives rows and gaps of 2.
    const Case cases[] = {{1, {5}, 4.0f}, {3, {9, 5, 1}, 0.8f}};
    for (const Case& c : cases) {
        LevelTestScene scene;
        auto data = PlainLevelData(2, c.rows, 3);
        data->RatioVerticalWall = 1;
        data->RatioObstacle = 1;
        data->RatioBifurcation = 1;
        data->NbrMaxObstacleByLine = 3;
        StepBuilder g(scene, data);
        LevelStep& step = g.Step();
        g.gen.CreateWallPattern(0, 10, 1, step);

        // Rows and the gaps between them are equally high, and R rows have R - 1 gaps, so the
        // field is cut into 2R - 1 bands: 10 / 5 = 2 for three rows.
        const float rowHeight = 10.0f / float(2 * c.rows - 1);
        std::vector<std::pair<Vec2, Vec2>> vertical, slanted;
        for (GameObject* w : scene.Named("PatternWall")) {
            auto e = Ends(w);
            // Row walls go up from the row's bottom; gap walls go down from it.
            (e.second.y > e.first.y ? vertical : slanted).push_back(e);
        }
        ASSERT_EQ(vertical.size(), size_t(2 * c.rows)) << "a wall on both separators of every row";
        for (size_t i = 0; i < vertical.size(); ++i) {
            // i / 2 is the row, counted from the top, and each row lies a row and a gap below the
            // one before. For i = 2 the top is 10 - 4 = 6 and the bottom 4.
            const float top = 10 - 2 * rowHeight * float(i / 2);
            EXPECT_NEAR(vertical[i].first.x, i % 2 == 0 ? -2.5f : 2.5f, kEps);
            EXPECT_NEAR(vertical[i].first.y, top - rowHeight, kEps);
            EXPECT_NEAR(vertical[i].second.y, top, kEps);
        }
        if (c.rows == 1) {
            EXPECT_TRUE(slanted.empty()) << "no gap, no slanted wall";
        }
        for (const auto& [from, to] : slanted) {
            EXPECT_NEAR(from.y - to.y, rowHeight, kEps) << "spans the gap";
            // Separators stand 5 apart, so a gap wall either drops straight down or shifts by one
            // separator.
            EXPECT_LE(std::fabs(from.x - to.x), 5 + kEps) << "to a neighbouring separator at most";
        }
        const auto gates = Under<Multiplicator>(step.gameObject());
        ASSERT_EQ(gates.size(), size_t(3 * c.rows));
        // Gates are expected row by row from the top, left to right: i % 3 is the column and i / 3
        // the row.
        for (size_t i = 0; i < gates.size(); ++i) {
            EXPECT_NEAR(X(&gates[i]->gameObject()), -5.0f + 5.0f * float(i % 3), kEps);
            EXPECT_NEAR(Y(&gates[i]->gameObject()), c.rowCentres[i / 3], kEps);
            EXPECT_NEAR(gates[i]->Size().x, 5, kEps);
            // A gate takes 0.4 of its row's height: 4 of 10, or 0.8 of 2.
            EXPECT_NEAR(gates[i]->Size().y, c.gateHeight, kEps);
        }
    }
}

TEST(LGS_Procedural, SlantedWallsNeverCross)
{
    size_t total = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        LevelTestScene scene;
        Random::InitState(seed);
        auto data = PlainLevelData(2, 2, 5);
        data->RatioVerticalWall = 0.8f;
        data->RatioBifurcation = 1;
        StepBuilder g(scene, data);
        // Two rows in a field of 9 leave a single gap from 6 down to 3, so the slanted walls all
        // start at one height and end at another. That is what lets the x order alone decide
        // whether two of them cross.
        g.gen.CreateWallPattern(0, 9, 1, g.Step());
        std::vector<std::pair<Vec2, Vec2>> slanted;
        for (GameObject* w : scene.Named("PatternWall"))
            if (auto e = Ends(w); e.second.y < e.first.y) slanted.push_back(e);
        std::sort(slanted.begin(), slanted.end(), [](auto& a, auto& b) { return a.first.x < b.first.x; });
        // With the starts sorted from left to right, ends in the same order mean no crossing. The
        // margin also rules out two walls meeting in one end point.
        for (size_t i = 1; i < slanted.size(); ++i)
            EXPECT_LT(slanted[i - 1].second.x, slanted[i].second.x - kEps) << "seed " << seed;
        total += slanted.size();
    }
    // Without this the test would pass on seeds that build no slanted wall; it asks for more than
    // one per seed on average.
    EXPECT_GT(total, 40u);
}

TEST(LGS_Procedural, FirstStepHasNoSubtractorNorBreakableWall)
{
    for (bool dontPutBumper : {true, false}) {
        LevelTestScene scene;
        auto data = PlainLevelData(2, 2, 4);
        data->RatioVerticalWall = 1;
        data->RatioObstacle = 1;
        data->RatioSubstractor = 1;
        data->RatioBreakableWall = 1;
        data->RatioBumper = 1;
        // Cells are 15 / 4 = 3.75 wide. The wall in the first cell does not count as a subtracting
        // gate, so two more cells can still subtract before this cap stops further ones, walls
        // included.
        data->NbrMaxSubByStep = 2;
        data->DontPutBumperOnFirstStep = dontPutBumper;
        StepBuilder g(scene, data);
        g.gen.CreatLevel();
        const auto& steps = scene.game->m_LevelStepList;
        ASSERT_EQ(steps.size(), 2u);
        // Step membership has to be judged by height, because walls and bumpers are not children
        // of the step they belong to.
        auto inStep = [&](const GameObject& o, size_t k) {
            const float y = Y(&o);
            return y <= steps[k]->m_PosYMax && y >= steps[k]->m_PosYMin;
        };
        EXPECT_TRUE(Under<Substractor>(steps[0]->gameObject()).empty());
        EXPECT_FALSE(Under<Substractor>(steps[1]->gameObject()).empty());
        size_t walls0 = 0, walls1 = 0, bumpers0 = 0;
        for (BreakableWall* w : scene.engine.FindObjectsOfType<BreakableWall>()) {
            walls0 += inStep(w->gameObject(), 0);
            walls1 += inStep(w->gameObject(), 1);
            EXPECT_TRUE(w->gameObject().parent() == nullptr) << "breakable walls sit at the top of the scene";
        }
        for (Bumper* b : scene.engine.FindObjectsOfType<Bumper>())
            bumpers0 += inStep(b->gameObject(), 0);
        EXPECT_EQ(walls0, 0u);
        EXPECT_EQ(walls1, 1u) << "the first cell of step 1; then the subtracting budget is spent";
        EXPECT_EQ(bumpers0, dontPutBumper ? 0u : 1u);
    }
}

TEST(LGS_Procedural, WideRowsHoldOnlyMultiplyingGates)
{
    LevelTestScene scene;
    auto data = PlainLevelData(2, 3, 4);
    data->RatioObstacle = 1;
    data->RatioSubstractor = 1;
    data->RatioBumper = 1;
    data->RatioMystery = 1;
    StepBuilder g(scene, data);
    LevelStep& step = g.Step();
    g.gen.CreateWallPattern(0, 10, 1, step);
    const auto gates = Under<Obstacle>(step.gameObject());
    // One gate per row fills all three rows, so no cell is left for a bumper, which Under would
    // not find.
    ASSERT_EQ(gates.size(), 3u);
    for (Obstacle* o : gates) {
        // The cast gives null for a subtracting gate, which is an Obstacle as well.
        EXPECT_TRUE(dynamic_cast<Multiplicator*>(o)) << "a cell of width W is too wide for anything else";
        EXPECT_FALSE(o->m_hideObstacle);
        EXPECT_FLOAT_EQ(o->Size().x, 15);
    }
}

TEST(LGS_Procedural, PachinkoAndBladeCoordinatesForWidth15)
{
    LevelTestScene scene;
    StepBuilder g(scene, PlainLevelData());
    LevelStep& step = g.Step();
    g.gen.CreatePatchinkoZone(0, 10, 0.5f, 5, 4, step);
    const auto poles = scene.Named("PatchinkoPole");
    ASSERT_EQ(poles.size(), 14u);
    // Five columns over a width of 15 are 3 wide each. The outer rows stand on the column centres,
    // from -7.5 + 1.5 = -6 to 6, the middle row on the four limits between columns, from -4.5 to
    // 4.5, which makes 5 + 4 + 5 = 14 poles.
    const std::vector<float> shifted{-6, -3, 0, 3, 6}, centred{-4.5f, -1.5f, 1.5f, 4.5f};
    const float rowY[3] = {2, 5.2f, 8.4f};
    size_t p = 0;
    for (int row = 0; row < 3; ++row)
        for (float x : row == 1 ? centred : shifted) {
            EXPECT_NEAR(X(poles[p]), x, kEps) << "row " << row;
            EXPECT_NEAR(Y(poles[p]), rowY[row], kEps) << "row " << row;
            EXPECT_EQ(poles[p]->transform().localScale(), Vec3(0.5f, 0.5f, 0.6f));
            ++p;
        }

    g.gen.CreateSpinnningBlades(0, 10, step);
    const auto blades = Under<SpinningBlades>(step.gameObject());
    ASSERT_EQ(blades.size(), 3u);
    // The centres are 4.7 apart and the x scale is 4.4, which leaves 0.3 between neighbours when
    // m_N1 is one unit wide.
    const float xs[3] = {-4.7f, 0, 4.7f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(X(&blades[i]->gameObject()), xs[i], kEps);
        EXPECT_NEAR(Y(&blades[i]->gameObject()), 5, kEps);
        EXPECT_NEAR(blades[i]->m_N1->transform().localScale().x, 4.4f, kEps);
        EXPECT_NEAR(blades[i]->m_N1->transform().localScale().y, 0.5f, kEps);
    }
}

TEST(LGS_Procedural, PachinkoWithTwoColumnsHasOnePoleOnTheSeparator)
{
    LevelTestScene scene;
    StepBuilder g(scene, PlainLevelData());
    g.gen.CreatePatchinkoZone(0, 10, 0.5f, 2, 1, g.Step());
    std::vector<float> xs;
    for (GameObject* p : scene.Named("PatchinkoPole"))
        xs.push_back(X(p));
    // Two columns are 7.5 wide with centres at ±3.75, and their only common limit is at 0, so the
    // rows hold two, one and two poles.
    ExpectNear(xs, {-3.75f, 3.75f, 0, -3.75f, 3.75f}, "poles");
}

TEST(LGS_Procedural, TeleportersNeedTwoNarrowEmptyCells)
{
    LevelTestScene scene;
    StepBuilder g(scene, PlainLevelData());
    LevelStep& step = g.Step();
    // Each entry is a cell's centre and its size. The limit is 0.66 · 15 = 9.9, so the cell 5 wide
    // qualifies and the one 15 wide does not.
    g.gen.m_levelPatternEmptySlotList = {{{-5, 1, 0}, {5, 2}}, {{0, 4, 0}, {15, 2}}};
    g.gen.CreateTeleporter(step);
    EXPECT_TRUE(scene.Named("Teleporter").empty()) << "only one cell is narrower than 0.66·W";

    g.gen.m_levelPatternEmptySlotList.push_back({{5, 7, 0}, {4, 1.5f}});
    // The first call must leave the list as it was: one end of this pair is the cell at (-5, 1),
    // kept from before, and the other is the one just added.
    g.gen.CreateTeleporter(step);
    const auto pair = Under<Teleporter>(step.gameObject());
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0]->m_TeleporterLinked.Get(), pair[1]);
    EXPECT_EQ(pair[1]->m_TeleporterLinked.Get(), pair[0]);
    for (Teleporter* t : pair) {
        const Vec3 p = t->transform().position();
        // Which of the two cells gets the first teleporter is left open; only the match between
        // place and size is fixed.
        const bool left = p == Vec3(-5, 1, 0);
        EXPECT_TRUE(left || p == Vec3(5, 7, 0));
        EXPECT_EQ(t->Size(), left ? Vec2(5, 2) : Vec2(4, 1.5f));
        EXPECT_EQ(t->m_N1->transform().localScale(), Vec3(t->Size().x, t->Size().y, 1));
    }
}

TEST(LGS_Procedural, DrawsAreMadeInTheirOrder)
{
    // One row of one cell (no wall): R, C, two separator draws, occupied, mystery, subtract, bumper,
    // then the gate's visual draws its index, then the teleporter draw.
    LevelTestScene scene;
    auto data = PlainLevelData(2, 1, 3);
    data->RatioObstacle = 1;
    data->MultiplicatorList = {2, 3, 4, 5, 6};
    StepBuilder g(scene, data);
    LevelStep& step = g.Step();
    // Seeded after the builder and the step exist, so that draws made while setting up cannot
    // shift the sequence. Twelve values are recorded, two more than the build uses.
    Random::InitState(77);
    std::vector<float> draws;
    for (int i = 0; i < 12; ++i)
        draws.push_back(Random::Value());
    // The same seed again makes the generator see exactly the recorded values.
    Random::InitState(77);
    g.gen.CreateWallPattern(0, 10, 1, step);
    const auto gates = Under<Multiplicator>(step.gameObject());
    ASSERT_EQ(gates.size(), 1u);
    // Draws 0 to 7 are the eight listed above, up to the bumper, so the visual's is index 8 and
    // the teleporter's index 9. A draw added, dropped or moved anywhere before shifts this value.
    EXPECT_FLOAT_EQ(gates[0]->n_usedVisual->IndexColor(), draws[8]);
    EXPECT_FLOAT_EQ(Random::Value(), draws[10]) << "ten draws in all";
}

TEST(LGS_Procedural, SameSeedSameLevel)
{
    // Sums up a level as text: each operator's label with its x in tenths, cut to an integer, then
    // the number of pattern walls. The scene is new for each call and the seed is set just before
    // the level is created, so only the seed can tell two results apart.
    auto signature = [](uint64_t seed) {
        LevelTestScene scene;
        Progression::SetLevel(12);
        Random::InitState(seed);
        scene.levelManager.CreateNewLevel();
        std::string s;
        for (Operator* o : scene.engine.FindObjectsOfType<Operator>())
            s += o->DisplayedText() + "@" + std::to_string(int(X(&o->gameObject()) * 10)) + ",";
        s += "walls" + std::to_string(scene.Named("PatternWall").size());
        return s;
    };
    EXPECT_EQ(signature(5), signature(5));
    EXPECT_NE(signature(5), signature(6));
}

TEST(LGS_Procedural, AtMostOnePrizeWallPerLevel)
{
    LevelTestScene scene;
    RemoteConfigLoader::MysteryPrize.Enabled = true;
    // With a chance of 1 the draw itself never turns a wall down, so what holds the count at one
    // is the limit per level.
    RemoteConfigLoader::MysteryPrize.ShowChance = 1;
    auto data = PlainLevelData(4, 2, 4);
    data->RatioVerticalWall = 1;
    data->RatioObstacle = 1;
    data->RatioSubstractor = 1;
    data->RatioBreakableWall = 1;
    StepBuilder g(scene, data);
    g.gen.CreatLevel();
    const auto walls = scene.engine.FindObjectsOfType<BreakableWall>();
    ASSERT_GE(walls.size(), 3u) << "one per step after the first";
    size_t prizes = 0;
    for (BreakableWall* w : walls) {
        prizes += w->HasReward;
        EXPECT_EQ(w->BubbleArea->activeSelf(), w->HasReward);
        if (w->HasReward) {
            EXPECT_EQ(w->SelectedReward, BreakableReward::Stars) << "no shop: stars";
        }
    }
    EXPECT_EQ(prizes, 1u);
    EXPECT_EQ(g.gen.numberOfRewardWalls, 1);

    // Switched off by hand because the record is global and would otherwise still ask for prizes
    // in the second level.
    RemoteConfigLoader::MysteryPrize.Enabled = false;
    LevelTestScene plain;
    StepBuilder h(plain, data);
    h.gen.CreatLevel();
    // The first scene lives until the test ends, so the search goes through the second engine and
    // does not meet the earlier prize wall.
    for (BreakableWall* w : plain.engine.FindObjectsOfType<BreakableWall>())
        EXPECT_FALSE(w->HasReward);
}

TEST(LGS_Procedural, RemoteRecordsShapeTheFrame)
{
    {
        LevelTestScene scene;
        RemoteConfigLoader::PitStopConfig.Enabled = true;
        RemoteConfigLoader::PitStopConfig.ShowOnSecond = true;
        RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding = true;
        StepBuilder g(scene, PlainLevelData(3, 0, 1));
        g.gen.CreatLevel();
        const auto pits = scene.Named("PitStop");
        ASSERT_EQ(pits.size(), 2u) << "steps 0 and 1";
        // A pit stop stands 22 above the bottom of its step and 1.25 in from the right wall:
        // (6.25, -17) for step 0 and (6.25, -56) for step 1.
        EXPECT_EQ(pits[0]->transform().position(), Vec3(7.5f - 1.25f, -39 + 22, -1));
        EXPECT_EQ(pits[1]->transform().position(), Vec3(7.5f - 1.25f, -78 + 22, -1));
        EXPECT_EQ(scene.levelManager.EndingType, "Pachinko");
        ExpectNear(Ys(scene.Named("PachinkoEnding")), {-117}, "pachinko ending");
        EXPECT_TRUE(scene.Named("FinalEnding").empty());
    }
    {
        LevelTestScene scene(CohortNames::BreakableWallEnding);
        StepBuilder g(scene, PlainLevelData(2, 0, 1));
        g.gen.CreatLevel();
        // Two slides per step would make four here; with this ending only the first step has its
        // pair.
        EXPECT_EQ(scene.Named("Glissiere").size(), 2u) << "the last step has no slides";
        EXPECT_TRUE(scene.Named("PitStop").empty());
    }
    {
        LevelTestScene scene(CohortNames::PreviousVersion);
        StepBuilder g(scene, PlainLevelData(3, 0, 1));
        g.gen.CreatLevel();
        // The same three steps give two removers outside this cohort, one below each border
        // bucket.
        EXPECT_TRUE(scene.Named("DestroyLostBall").empty());
    }
}

TEST(LGS_Procedural, DeletableObstaclesUpToTheRecordsMaximum)
{
    // The three limits cover nothing shown, a limit that cuts the number down, and one above what
    // a step can hold.
    for (int maxDeletable : {0, 2, 50}) {
        LevelTestScene scene;
        for (int i = 0; i < 5; ++i)
            NbrDePartie::Add();
        RemoteConfigLoader::InteractiveObstacleConfig.IsEnabled = true;
        RemoteConfigLoader::InteractiveObstacleConfig.MaxNumberDeletable = maxDeletable;
        auto data = PlainLevelData(2, 3, 4);
        data->RatioVerticalWall = 1;
        data->RatioObstacle = 1;
        data->RatioSubstractor = 1;
        // Three rows of at most four cells make 12, so the cap on subtracting gates never comes
        // into play.
        data->NbrMaxSubByStep = 12;
        StepBuilder g(scene, data);
        g.gen.CreatLevel();
        const LevelStep& step1 = *scene.game->m_LevelStepList.at(1);
        const auto deletables = Under<Deletable>(step1.gameObject());
        ASSERT_GT(deletables.size(), 4u);
        size_t shown = 0;
        for (Deletable* d : deletables) {
            EXPECT_EQ(d->m_Step, 1);
            shown += d->IsShownDeletable();
        }
        // The limit decides how many are shown as deletable, not how many exist: the components
        // are there even for 0, and for 50 every one of them is shown.
        EXPECT_EQ(shown, std::min(deletables.size(), size_t(maxDeletable)));
    }
}

TEST(LevelManager, WideRecordUsesTheWideData)
{
    LevelTestScene scene;
    RemoteConfigLoader::BiggerLevelConfig.IsEnabled = true;
    EXPECT_EQ(scene.levelManager.CurrentLevelData(), scene.levelManager.m_biggerLevelData);
    EXPECT_FLOAT_EQ(scene.levelManager.WidthLevel(), scene.levelManager.m_biggerLevelData->Width);
    scene.levelManager.CreateNewLevel();
    // Walls come left then right, so index 1 is the right wall of the first step, half the wide
    // level's width from the centre.
    EXPECT_FLOAT_EQ(scene.Named("Wall").at(1)->transform().position().x, scene.levelManager.WidthLevel() / 2);
}
