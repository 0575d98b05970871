#pragma once
// A small headless level for the bucket, touch-control and camera tests: the managers, a ball
// pool, physics and input, and helpers to add buckets and endings built from their templates.
#include "content/TemplatesBuckets.h"
#include "core/LevelData.h"
#include "core/LevelManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallRequest.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AnimCamera.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace bc::test {

struct BucketFixtureOptions {
    std::string cohort;
    int nbBallMax = 300;
    int nbBallBucketThreshold = 200;
    bool withSdk = false;

    static BucketFixtureOptions Cohort(std::string name)
    {
        BucketFixtureOptions o;
        o.cohort = std::move(name);
        return o;
    }
    static BucketFixtureOptions Threshold(int threshold, int ballMax = 300)
    {
        BucketFixtureOptions o;
        o.nbBallBucketThreshold = threshold;
        o.nbBallMax = ballMax;
        return o;
    }
    static BucketFixtureOptions Sdk()
    {
        BucketFixtureOptions o;
        o.withSdk = true;
        return o;
    }
};

/// The ball template of the tests: tag "Ball", a dynamic body and a circle.
inline void MakeTestBall(GameObject& root)
{
    root.tag = "Ball";
    root.AddComponent<Rigidbody2D>();
    root.AddComponent<CircleCollider2D>();
    root.AddComponent<Ball>();
}

/// Where the bucket's body is now (not where it is heading).
inline float BodyX(const BallBucket& b)
{
    return b.m_Rigidbody->position().x;
}

class BucketFixture : public TestScene {
public:
    explicit BucketFixture(BucketFixtureOptions o = {}) : TestScene(Modules(o))
    {
        QualityConfig tier;
        tier.NbBallMax = o.nbBallMax;
        tier.NbBallBucketThreshold = o.nbBallBucketThreshold;
        TestSceneManagers set;
        set.tier = tier;
        set.general = true;
        set.game = true;
        set.progress = true;
        set.ballTemplate = MakeTestBall;
        set.player = true;
        GameObject& managers = AddManagers(set);
        camera = engine
                     .Instantiation([](GameObject& rig) { rig.AddComponent<AnimCamera>(); }, {}, 0, nullptr,
                                    "CameraRig")
                     .GetComponent<AnimCamera>();
        Frame(); // starts: the menu is entered
        // Added after the menu was entered, so that no level is generated: the tests build their own.
        level = &managers.AddComponent<LevelManager>();
        auto data = std::make_shared<LevelData>();
        data->Width = 15;
        level->m_levelData = data;
        level->m_LargeurBucket = 3;
    }
    BucketFixture(const BucketFixture&) = delete;
    BucketFixture& operator=(const BucketFixture&) = delete;

    /// A ball brought into play through the pool at once (as a Cron run would).
    Ball& NewBall(Vec3 position = {0, 0, 0}, int value = 1)
    {
        Ball* made = nullptr;
        Ball** out = &made;
        EXPECT_TRUE(balls->RequestBall(BallRequest(position, [out](Ball& b) { *out = &b; })));
        while (!made && balls->NbBallRequested() > 0)
            balls->Cron();
        EXPECT_NE(made, nullptr);
        made->m_BallValue = value;
        return *made;
    }
    /// Offers a ball to a bucket as its catch area would.
    static void Catch(Bucket& bucket, Ball& ball) { bucket.OnTriggerEnter2D(*ball.m_Collider); }

    BallBucket& NewBucket(Vec3 position = {0, -12, 0})
    {
        GameObject& o = engine.Instantiation(BuildBallBucket, position, 0, nullptr, "BallBucket");
        BallBucket& b = *o.GetComponent<BallBucket>();
        b.Init(3, 3);
        return b;
    }
    FinalBallBucket& NewEnding(bool pachinko, Vec3 position = {0, -80, 0})
    {
        GameObject& o = engine.Instantiation(pachinko ? BuildPachinkoEnding : BuildFinalBucket, position, 0,
                                             nullptr, "Ending");
        FinalBallBucket& b = *o.FindChild("FinalBucket")->GetComponent<FinalBallBucket>();
        b.Init(3, 3, {});
        level->FinalBallBucket = &b;
        return b;
    }
    /// The click plane over a level of `levelHeight`, as the generator places it.
    void AddClickPlane(float levelHeight = 117)
    {
        GameObject& plane = engine.Instantiation(BuildClickMask, {}, 0, nullptr, "ClickMask");
        plane.transform().SetLocalScale({100, levelHeight + 100, 1});
    }
    /// A pointer action, seen by the next frame (the identity projection: screen = world x, y).
    void Pointer(PointerAction action, Vec2 at, float frame = kFrame)
    {
        input->InjectPointer(action, at);
        Frame(frame);
    }
    /// Makes `bucket` the controlled bucket of step `step`, the level playing.
    void Control(BallBucket& bucket, int step)
    {
        general->m_GameState = GameStateList::playing;
        game->m_CurrentStep = step;
        player->m_BallBucketControlled = &bucket;
        bucket.m_IsContener = true;
        bucket.m_IsReceiving = false;
    }

    LevelManager* level = nullptr;
    AnimCamera* camera = nullptr;

private:
    static TestSceneOptions Modules(const BucketFixtureOptions& o)
    {
        TestSceneOptions modules;
        modules.input = true;
        modules.physics = true;
        modules.gameQueryLayers = true;
        modules.tweens = true;
        if (o.withSdk || !o.cohort.empty()) {
            modules.sdk.emplace();
            modules.sdk->cohort = o.cohort;
        }
        return modules;
    }
};

/// Runs frames until the bucket's body has come to rest.
inline void Settle(BucketFixture& f, const BallBucket& b)
{
    for (int i = 0; i < 60 && b.m_Rigidbody->IsMoving(); ++i)
        f.Frame();
    f.Frame();
}

} // namespace bc::test
