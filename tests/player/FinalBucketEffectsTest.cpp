// What the ending stages around the final cup: the burst's lighter ball collisions, the ground the
// balls spill onto, the win effect, and the effect of a pachinko slot.
#include "core/RemoteConfigLoader.h"
#include "device/QualityController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleBurst.h"
#include "player/FinalBreakableWall.h"
#include "player/MultiplierBucket.h"
#include "support/BucketFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

/// The quality tier the scene serves from now on (the final cup reads it when it is created).
void UseTier(BucketFixture& f, const std::function<void(QualityConfig&)>& change)
{
    QualityConfig tier = f.quality->QualityConfig();
    change(tier);
    const OsQualityConfig tiers{tier, tier, tier};
    f.quality->SetConfigs(tiers, tiers);
}

/// Goals of 1, 2 and 3 balls, so that three catches earn the three stars one by one.
void TinyGoals(BucketFixture& f)
{
    f.game->m_GoalStar1 = 1;
    f.game->m_GoalStar2 = 2;
    f.game->m_GoalStar3 = 3;
    f.game->NbActiveBall = 100000; // the level does not end on the way
}

void CatchOne(BucketFixture& f, FinalBallBucket& bucket)
{
    f.Catch(bucket, f.NewBall(bucket.transform().position()));
}

bool BallLayersMeetThemselves(BucketFixture& f)
{
    bool all = true;
    for (int layer : f.balls->ballLayers)
        all = all && !f.physics->GetIgnoreLayerCollision(layer, layer);
    return all;
}

bool BallLayersIgnoreThemselves(BucketFixture& f)
{
    bool all = true;
    for (int layer : f.balls->ballLayers)
        all = all && f.physics->GetIgnoreLayerCollision(layer, layer);
    return all;
}

} // namespace

// When the third star bursts the cup, the balls stop meeting the balls of their own layer — on the
// tiers that ask for it only.
TEST(FinalBucketEffects, TheBurstLightensBallCollisionsOnlyOnTiersThatAskForIt)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "tier reduces collisions" : "tier keeps collisions");
        BucketFixture f;
        UseTier(f, [&](QualityConfig& t) { t.ReduceBallCollisionWhenBucketBreaks = reduce; });
        FinalBallBucket& bucket = f.NewEnding(false);
        TinyGoals(f);
        CatchOne(f, bucket);
        CatchOne(f, bucket);
        ASSERT_FALSE(bucket.m_IsExplosed);
        EXPECT_TRUE(BallLayersMeetThemselves(f)) << "nothing changes before the burst";
        CatchOne(f, bucket);
        ASSERT_TRUE(bucket.m_IsExplosed);
        if (reduce)
            EXPECT_TRUE(BallLayersIgnoreThemselves(f));
        else
            EXPECT_TRUE(BallLayersMeetThemselves(f));
    }
}

// The ground under the cup is the flat one on tiers with a horizontal final bucket and the steep
// one otherwise; once the cup has burst, the sloped ending swaps the flat ground for the steep one.
TEST(FinalBucketEffects, TheGroundFollowsTheTierThenTheSlopedEnding)
{
    struct Case {
        bool horizontal, sloped;
        bool flatAfterBurst;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                         Case{false, true, false}}) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal" : "steep") + " tier, " +
                     (c.sloped ? "sloped ending" : "no sloped ending"));
        BucketFixture f;
        UseTier(f, [&](QualityConfig& t) { t.HasHorizontalFinalBallBucket = c.horizontal; });
        RemoteConfigLoader::EndGameSpeedConfig.UseSlopedEnding = c.sloped;
        FinalBallBucket& bucket = f.NewEnding(false);
        EXPECT_EQ(bucket.m_FlatGround->activeSelf(), c.horizontal);
        EXPECT_EQ(bucket.m_SteepGround->activeSelf(), !c.horizontal);
        TinyGoals(f);
        for (int i = 0; i < 3; ++i)
            CatchOne(f, bucket);
        ASSERT_TRUE(bucket.m_IsExplosed);
        EXPECT_EQ(bucket.m_FlatGround->activeSelf(), c.flatAfterBurst);
        EXPECT_EQ(bucket.m_SteepGround->activeSelf(), !c.flatAfterBurst);
    }
}

// The win effect rises from the cup's floor as it stands at the win (one cup height below the floor
// node), or 7.4 below the bucket in the breakable-wall variant, whose floor never moves.
TEST(FinalBucketEffects, TheWinEffectRisesFromTheFloor)
{
    for (const bool wallVariant : {false, true}) {
        SCOPED_TRACE(wallVariant ? "breakable-wall variant" : "cup");
        BucketFixture f;
        FinalBallBucket& bucket = f.NewEnding(false, {0, -80, 0});
        if (wallVariant) {
            GameObject& wall = f.engine.Instantiation(BuildFinalBreakableWall, bucket.transform().position(),
                                                      0, nullptr, "Wall");
            bucket.m_FinalBreakableWall = wall.GetComponent<FinalBreakableWall>();
            bucket.InitBreakableWall(3);
        }
        const Template effect = bucket.m_FxWin;
        bucket.m_FxWin = [effect](GameObject& o) {
            effect(o);
            o.name = "WinFx";
        };
        f.general->m_GameState = GameStateList::playing;
        f.game->m_GoalStar1 = 20;
        f.game->NbActiveBall = 100000;
        for (int i = 0; i < 24; ++i)
            CatchOne(f, bucket);
        f.RunFor(0.6); // the floor has sunk for 24 balls
        const float floorY = bucket.m_N1->transform().position().y;
        if (!wallVariant) {
            ASSERT_NEAR(floorY, -80 - 3 * 4 * 24.0f / 50, 1e-3) << "the floor node, 3 units per local unit";
        }
        Ball& last = f.NewBall(bucket.transform().position());
        f.game->NbActiveBall = 25;
        f.Catch(bucket, last); // the last ball: the level is won
        ASSERT_EQ(f.general->m_GameState, GameStateList::win);

        std::vector<GameObject*> shown;
        for (GameObject* o : f.engine.RootObjects())
            if (o->name == "WinFx" && !o->IsDestroyed()) shown.push_back(o);
        ASSERT_EQ(shown.size(), 1u);
        const Vec3 at = shown[0]->transform().position();
        EXPECT_NEAR(at.x, 0, 1e-4);
        EXPECT_NEAR(at.y, wallVariant ? -80 - 7.4f : floorY - 3, 1e-3);
    }
}

// A pachinko slot restarts its effect for a ball only when more than a fifth of a second has passed
// since it last restarted it: in a stream of balls the effect is not cut short at every ball, and a
// restart clears what was still showing. Each particle lives half a second here, so what shows tells
// when the effect last restarted.
TEST(FinalBucketEffects, ASlotRestartsItsEffectAtMostEveryFifthOfASecond)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(true);
    f.game->NbActiveBall = 100000;
    std::vector<MultiplierBucket*> slots;
    bucket.gameObject().parent()->GetComponentsInChildren(slots, true);
    ASSERT_FALSE(slots.empty());
    MultiplierBucket& slot = *slots[0];
    ParticleBurst& fx = *slot._system;
    fx.lifetimeMin = fx.lifetimeMax = 0.5f;
    auto ball = [&] {
        Ball& b = f.NewBall(slot.transform().position());
        slot.OnTriggerEnter2D(*b.m_Collider);
    };
    f.RunFor(1);
    ASSERT_EQ(fx.aliveCount(), 0);

    ball(); // 0: restarted
    const int burst = fx.aliveCount();
    ASSERT_GT(burst, 0);
    f.RunFor(0.1);
    ball(); // 0.1: too soon
    f.RunFor(0.45);
    EXPECT_EQ(fx.aliveCount(), 0) << "0.55: the burst of 0 is over, none came at 0.1";

    f.RunFor(0.05);
    ball(); // 0.6: restarted
    EXPECT_EQ(fx.aliveCount(), burst);
    f.RunFor(0.15);
    ball(); // 0.75: too soon
    f.RunFor(0.3);
    EXPECT_EQ(fx.aliveCount(), burst) << "1.05: the burst of 0.6 still shows";
    f.RunFor(0.1);
    EXPECT_EQ(fx.aliveCount(), 0) << "1.15: and none came at 0.75";

    // Balls 0.15 s apart: the effect restarts at every second one, not never.
    f.RunFor(0.15);
    ball(); // 1.3: restarted
    f.RunFor(0.15);
    ball(); // 1.45: too soon
    f.RunFor(0.15);
    ASSERT_GT(fx.aliveCount(), 0);
    ball(); // 1.6: restarted, clearing the burst of 1.3
    EXPECT_EQ(fx.aliveCount(), burst);
    f.RunFor(0.45);
    EXPECT_EQ(fx.aliveCount(), burst) << "2.05: the burst of 1.6 still shows";
}

// Sparks fly where balls land in the cup, one burst per catch effect shown, none when the cup is
// made and its catch effects hidden.
TEST(FinalBucketEffects, SparksFlyUpFromTheFloorAtEachCatch)
{
    BucketFixture f;
    FinalBallBucket& bucket = f.NewEnding(false);
    f.game->NbActiveBall = 100000;
    ParticleBurst* sparks = nullptr;
    std::vector<ParticleBurst*> bursts;
    bucket.gameObject().GetComponentsInChildren(bursts, true);
    for (ParticleBurst* p : bursts)
        if (p->gameObject().name == "LandingSparks") sparks = p;
    ASSERT_NE(sparks, nullptr);
    f.Frame();
    EXPECT_EQ(sparks->aliveCount(), 0) << "none before a ball lands";
    CatchOne(f, bucket);
    const int afterOne = sparks->aliveCount();
    EXPECT_GT(afterOne, 0);
    f.RunFor(0.15); // the first catch effect is hidden again
    CatchOne(f, bucket);
    EXPECT_GT(sparks->aliveCount(), 0);
    f.RunFor(1.0);
    EXPECT_EQ(sparks->aliveCount(), 0) << "they die out";
}
