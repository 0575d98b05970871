/*
 * Exercises Multiplicator::ActivateObstacle against a real ball pool. A ball of known worth is put
 * on a hand-built gate, the gate queues requests for copies, and Serve runs the queue so that the
 * copies can be counted and their worth added up. The thread through the tests is that worth is
 * conserved: when the pool has too little room, fewer balls carry the same total. Cohorts and a
 * long release lower the number of copies. Most tests call the gate directly and run no frames
 * between the hit and the checks, so nothing moves meanwhile.
 */
#include "support/PlayFixture.h"

#include "core/CohortNames.h"
#include "gameplay/Ball.h"
#include "gameplay/Multiplicator.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleBurst.h"
#include "player/PlayerController.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <vector>

using namespace bc;
using bc::test::PlayFixture;
using bc::test::PlayFixtureOptions;

namespace {

// Only the ball limit differs between tests. The allowance of 100 per Cron call keeps the serving
// rate from being what holds copies back.
PlayFixtureOptions Limit(int max)
{
    PlayFixtureOptions o;
    o.nbBallMax = max;
    o.nbBallPerCron = 100;
    return o;
}

/// A bare multiplying gate: a trigger box of `width` × 2 at `pos` with factor `factor`.
Multiplicator& MakeGate(Engine& engine, Vec3 pos, int factor, float width = 10)
{
    GameObject& o = engine.CreateObject("Gate");
    o.transform().SetPosition(pos);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({width, 2});
    box.SetTrigger(true);
    auto& gate = o.AddComponent<Multiplicator>();
    gate.m_size = {width, 2};
    // The same inset that Gate tests expect from Init: a width of 10 leaves copies between -3.975
    // and 3.975. It is set by hand because this gate never goes through Init and has no visual.
    const float margin = 0.9f + 0.125f;
    gate.m_boundX = {margin - width / 2, width / 2 - margin};
    gate.m_prefixOperator = "X";
    gate.UpdateOperator(factor);
    return gate;
}

// The copies made by one pass, without the ball that was multiplied. The pointers belong to the
// pool and are valid only while the fixture lives.
struct Copies {
    std::vector<Ball*> balls;
    int Total() const
    {
        return std::accumulate(balls.begin(), balls.end(), 0,
                               [](int s, const Ball* b) { return s + b->BallValue(); });
    }
};

/// Serves everything queued and returns the balls created, in request order.
Copies Serve(PlayFixture& f)
{
    Copies out;
    // Balls enabled before serving are remembered by address, so the multiplied ball and copies
    // from an earlier pass are left out of the result.
    std::vector<Ball*> seen;
    f.balls->m_Pool->ForEachEnabled([&](Ball& b) { seen.push_back(&b); });
    // Ends only when the queue is empty, so each Cron call has to make progress; a request that
    // could never be served would hang the test.
    while (f.balls->NbBallRequested() > 0)
        f.balls->Cron();
    f.balls->m_Pool->ForEachEnabled([&](Ball& b) {
        if (std::find(seen.begin(), seen.end(), &b) == seen.end()) out.balls.push_back(&b);
    });
    return out;
}

/// A ball worth `value` at `pos`, held still.
Ball& WorthAt(PlayFixture& f, int value, Vec3 pos)
{
    // Spawned with a request of its own, so this ball takes one place of the limit before the gate
    // is met.
    Ball& b = *f.Spawn(1, pos).front();
    b.SetBallValue(value);
    b.m_Rigidbody->SetGravityScale(0);
    return b;
}

} // namespace

TEST(MultiplicatorTest, BallWorthFourThroughX3WithAmpleRoom)
{
    PlayFixture f(Limit(100));
    Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
    Ball& ball = WorthAt(f, 4, {0, 0, 0});
    const int before = f.balls->NbBallToRequest();
    gate.ActivateObstacle(ball);
    // The room shrinks as soon as copies are requested, before any of them exists. Here 3 × 4 = 12
    // places go at once.
    EXPECT_EQ(before - f.balls->NbBallToRequest(), 12) << "3 passes of 4 requests";
    const Copies copies = Serve(f);
    ASSERT_EQ(copies.balls.size(), 12u);
    EXPECT_EQ(copies.Total(), 12);
    EXPECT_EQ(ball.BallValue(), 4);
    // The multiplied ball stays and keeps its 4, so a factor of 3 yields 4 + 12 = 16, four times
    // the start and not three.
    EXPECT_EQ(copies.Total() + ball.BallValue(), 16);
    EXPECT_EQ(f.game->NbActiveBall, 13);
    EXPECT_EQ(gate.DisplayedText(), "X3");
    for (const Ball* c : copies.balls) {
        EXPECT_TRUE(c->HasHit(&gate)) << "a copy never passes through its own gate";
        EXPECT_GE(c->transform().position().y, -1.5f - 1e-4f);
        EXPECT_LE(c->transform().position().y, 0.5f + 1e-4f);
        // Half the width less the margin: 5 - 1.025 = 3.975 on either side of the gate's centre.
        EXPECT_LE(std::abs(c->transform().position().x), 5 - 1.025f + 1e-4f);
    }
    // Left, right, left, ...
    for (size_t i = 0; i < copies.balls.size(); ++i)
        EXPECT_EQ(copies.balls[i]->transform().position().x < 0, i % 2 == 0) << "copy " << i;

    // The ball met the gate: passing again does nothing.
    gate.ActivateObstacle(ball);
    EXPECT_EQ(f.balls->NbBallRequested(), 0);
}

TEST(MultiplicatorTest, FixedMultiplierCohortsGiveOneCopyLessPerBall)
{
    // With these cohorts the ball itself counts as one of the three: 2 × 4 = 8 copies plus the 4
    // it keeps make 12, exactly three times the start.
    for (const char* cohort : {CohortNames::MultiplierFixed, CohortNames::BalancingMultValue1}) {
        PlayFixture f(Limit(100));
        f.SetCohort(cohort);
        Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
        Ball& ball = WorthAt(f, 4, {0, 0, 0});
        gate.ActivateObstacle(ball);
        const Copies copies = Serve(f);
        EXPECT_EQ(copies.balls.size(), 8u) << cohort;
        EXPECT_EQ(copies.Total() + ball.BallValue(), 12) << cohort;
    }
}

TEST(MultiplicatorTest, ShortOfRoomFewerCopiesCarryTheBalls)
{
    // Five free balls: limit 6, the multiplied ball holds one.
    PlayFixture f(Limit(6));
    Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
    Ball& ball = WorthAt(f, 4, {0, 0, 0});
    ASSERT_EQ(f.balls->NbBallToRequest(), 5);
    // Twelve copies are wanted and five fit. The added worth of 12 shared by five copies and the
    // ball is 2 each, so the copies hold 10, the ball 4 + 2 = 6, and the sum is 16 as with ample
    // room.
    gate.ActivateObstacle(ball);
    EXPECT_EQ(f.balls->NbBallRequested(), 5) << "the sixth request is refused";
    const Copies copies = Serve(f);
    ASSERT_EQ(copies.balls.size(), 5u);
    for (const Ball* c : copies.balls)
        EXPECT_EQ(c->BallValue(), 2);
    EXPECT_EQ(ball.BallValue(), 6);
    EXPECT_EQ(copies.Total() + ball.BallValue(), 16);
}

TEST(MultiplicatorTest, NoRoomAtAllTheBallCarriesEverything)
{
    // The ball itself fills the single place, so no request can be made and the whole gain lands
    // on it: 4 + 3 × 4 = 16.
    PlayFixture f(Limit(1));
    Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
    Ball& ball = WorthAt(f, 4, {0, 0, 0});
    gate.ActivateObstacle(ball);
    EXPECT_EQ(f.balls->NbBallRequested(), 0);
    EXPECT_EQ(ball.BallValue(), 16);
}

// Gates that keep multiplying a ball with no room left (level data may ask for factors of 10 in
// dozens of rows) hold its worth at the largest count instead of wrapping it round to a negative.
TEST(MultiplicatorTest, ABallWorthMoreThanCountsCanHoldStaysAtTheLargest)
{
    struct Case {
        int value, expected;
    };
    // A factor of 10 without room gives eleven times the worth. 100 million becomes 1.1 billion,
    // which fits in an int; 200 million would become 2.2 billion, above INT_MAX (2,147,483,647),
    // and is held there.
    for (const Case c :
         {Case{100'000'000, 1'100'000'000}, Case{200'000'000, INT_MAX}, Case{INT_MAX, INT_MAX}}) {
        PlayFixture f(Limit(1));
        Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 10);
        Ball& ball = WorthAt(f, c.value, {0, 0, 0});
        gate.ActivateObstacle(ball);
        EXPECT_EQ(ball.BallValue(), c.expected) << c.value;
    }
}

TEST(MultiplicatorTest, LateInAReleaseGatesMultiplyLess)
{
    struct Case {
        int factor, copiesPerBall, reduced;
    };
    // In each row copies and reduced balls add up to the factor, as with X5: 3 made and 2 dropped.
    // Factors 3 to 6 lose copies, while 2 and 7 are left whole.
    const Case cases[] = {{3, 2, 1}, {4, 3, 1}, {5, 3, 2}, {6, 4, 2}, {2, 2, 0}, {7, 7, 0}};
    for (const Case& c : cases) {
        PlayFixture f(Limit(200));
        // This setting is not part of the fixture, so each test that depends on it writes its own
        // value.
        RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer = 5;
        auto& player = f.engine.CreateObject("Player").AddComponent<PlayerController>();
        // The release is taken to start at time 0, so running the clock past 5.05 puts it beyond
        // the 5 second threshold.
        player.startDropTimer = 0;
        f.RunUntil([&] { return f.engine.time().time() > 5.05; }, 10);
        Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, c.factor);
        Ball& ball = WorthAt(f, 1, {0, 0, 0});
        const int reducedBefore = f.game->BallsReduced;
        gate.ActivateObstacle(ball);
        const Copies copies = Serve(f);
        EXPECT_EQ(int(copies.balls.size()), c.copiesPerBall) << "X" << c.factor;
        EXPECT_EQ(f.game->BallsReduced - reducedBefore, c.reduced) << "X" << c.factor;
    }
}

TEST(MultiplicatorTest, EarlyInAReleaseOrSwitchedOffNothingIsReduced)
{
    PlayFixture f(Limit(200));
    auto& player = f.engine.CreateObject("Player").AddComponent<PlayerController>();
    f.RunUntil([&] { return f.engine.time().time() > 3; }, 10);
    // The clock is past 3 s, above the threshold of 2, but the release is only 1 s old. Getting
    // all three copies shows that the time is counted from startDropTimer and not from the start
    // of the game.
    player.startDropTimer = f.engine.time().time() - 1; // poured for 1 s only
    RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer = 2;
    Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
    gate.ActivateObstacle(WorthAt(f, 1, {0, 0, 0}));
    EXPECT_EQ(Serve(f).balls.size(), 3u);
    EXPECT_EQ(f.game->BallsReduced, 0);

    // The release now looks more than 100 s old, so only the negative threshold can be what
    // prevents a reduction.
    RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer = -1; // off, however long
    player.startDropTimer = -100;
    Multiplicator& other = MakeGate(f.engine, {0, 0, 0}, 3);
    other.ActivateObstacle(WorthAt(f, 1, {0, 0, 0}));
    EXPECT_EQ(Serve(f).balls.size(), 3u);
    EXPECT_EQ(f.game->BallsReduced, 0);
}

TEST(MultiplicatorTest, CopiesFallThroughTheirOwnGateButNotThroughTheNext)
{
    PlayFixture f(Limit(100));
    MakeGate(f.engine, {0, -4, 0}, 2);
    MakeGate(f.engine, {0, -12, 0}, 3);
    (void)f.Spawn(1, {0, 0, 0});
    // Both gates are passed by everything before the balls leave the area.
    f.RunUntil([&] { return f.balls->NbBallRequested() == 0 && f.engine.time().time() > 3; }, 5);
    int total = 0;
    f.balls->m_Pool->ForEachEnabled([&](Ball& b) { total += b.BallValue(); });
    // 1 → 3 at the first gate (each copy skips it), then each of the 3 → 4 at the second.
    EXPECT_EQ(total, 12);
    // As many balls as worth: the limit of 100 leaves room for all, so the worth is not
    // concentrated on fewer balls.
    EXPECT_EQ(f.EnabledCount(), 12);
}

TEST(MultiplicatorTest, MysteryGateShowsItsNumberOnceABallMeetsIt)
{
    PlayFixture f(Limit(100));
    Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
    // MakeGate has already labelled the gate X3, so the number is passed again once the flag is
    // set to bring up the question marks.
    gate.m_hideObstacle = true;
    gate.UpdateOperator(3);
    EXPECT_EQ(gate.DisplayedText(), "??");
    gate.ActivateObstacle(WorthAt(f, 1, {0, 0, 0}));
    EXPECT_FALSE(gate.m_hideObstacle);
    EXPECT_EQ(gate.DisplayedText(), "X3");
}

TEST(MultiplicatorTest, SparksFlyWhereABallIsMultipliedAndLeaveTheCopiesAsTheyWere)
{
    // The same multiplication with and without sparks: the copies land in the same places, since
    // the sparks draw their own random numbers.
    std::vector<Vec3> placed[2];
    for (const bool withSparks : {false, true}) {
        PlayFixture f(Limit(100));
        // Both runs start from the same seed. If the sparks drew from this shared generator, the
        // copies in the second run would land elsewhere.
        Random::InitState(5);
        Multiplicator& gate = MakeGate(f.engine, {0, 0, 0}, 3);
        ParticleBurst* sparks = nullptr;
        if (withSparks) {
            sparks = &f.engine.CreateObject("Sparks", &gate.gameObject()).AddComponent<ParticleBurst>();
            gate.m_multiplyFx = Ref<ParticleBurst>(sparks);
        }
        Ball& ball = WorthAt(f, 2, {1.5f, -0.5f, 0});
        gate.ActivateObstacle(ball);
        if (sparks) {
            EXPECT_GT(sparks->aliveCount(), 0);
            // No frame runs between the two hits, so particles neither age nor die and an equal
            // count means that none were added.
            const int thrown = sparks->aliveCount();
            gate.ActivateObstacle(ball);
            EXPECT_EQ(sparks->aliveCount(), thrown) << "a ball that met the gate is not multiplied again";
        }
        // The bool serves as the index: placed[0] holds the run without sparks, placed[1] the one
        // with them.
        for (const Ball* copy : Serve(f).balls)
            placed[withSparks].push_back(copy->transform().position());
    }
    // Worth 2 through X3 gives 6 copies; checking the count first keeps two empty lists from
    // passing as equal.
    ASSERT_EQ(placed[0].size(), 6u);
    EXPECT_EQ(placed[0], placed[1]);
}
