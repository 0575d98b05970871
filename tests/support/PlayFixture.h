#pragma once
// A small headless play scene: physics and tweens, the state machine and level controller, the
// quality tier, a level manager with a final bucket far below, and the ball pool and manager.
// Tests add their own gates or buckets to it.
#include "content/TemplatesBall.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/QualityConfig.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/PoolStateManager.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "player/FinalBallBucket.h"

#include <vector>

namespace bc::test {

struct PlayFixtureOptions {
    int nbBallMax = 50;
    int nbBallPerCron = 10;
    float cronFrequency = 0.1f;
    /// Half the screen width given to every ball (no camera in the fixture).
    float halfScreenWidth = 8.0f;
    float finalBucketY = -100.0f;
    /// The tier's IsBallShrinkerActive.
    bool shrinkers = false;
    bool withGameManager = true;
    Template ballTemplate = BallTemplate();
};

class PlayFixture {
public:
    explicit PlayFixture(PlayFixtureOptions options = {}) : m_options(std::move(options))
    {
        RemoteConfigLoader::ResetStatics();
        DesktopSdkOptions sdkOptions;
        sdkOptions.initDelay = -1;
        sdkOptions.ads = AdsPolicy::None;
        sdk = &engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, sdkOptions);
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<TweenManager>();
        physics = engine.GetModule<PhysicsWorld>();
        physics->SetQueryOnlyLayers(GameLayers::QueryOnly);
        ApplyBallLayerMatrix(*physics);

        QualityConfig tier;
        tier.NbBallMax = m_options.nbBallMax;
        tier.NbBallPerCron = m_options.nbBallPerCron;
        tier.CronFrequency = m_options.cronFrequency;
        tier.IsBallShrinkerActive = m_options.shrinkers;
        OsQualityConfig tiers{tier, tier, tier};

        engine.Build([&] {
            auto& q = engine.CreateObject("Quality").AddComponent<QualityController>();
            q.SetConfigs(tiers, tiers);
            GameObject& managers = engine.CreateObject("Managers");
            general = &managers.AddComponent<GeneralManager>();
            managers.AddComponent<SoundManager>();
            if (m_options.withGameManager) game = &managers.AddComponent<GameManager>();
            level = &engine.CreateObject("Level").AddComponent<LevelManager>();
            GameObject& ending = engine.CreateObject("FinalBucket");
            ending.transform().SetPosition({0, m_options.finalBucketY, 0});
            finalBucket = &ending.AddComponent<FinalBallBucket>();
            level->FinalBallBucket = finalBucket;
            GameObject& ballsObject = engine.CreateObject("BallManager");
            pools = &ballsObject.AddComponent<PoolStateManager>();
            balls = &ballsObject.AddComponent<BallManager>();
            balls->m_BallPrefab = m_options.ballTemplate;
        });
        for (const Ref<Ball>& slot : *balls->m_Pool->GetItems().at(PoolObjectState::ReadyToEnable))
            if (Ball* b = slot.Get()) b->m_ScreenWidth = m_options.halfScreenWidth;
        engine.Frame(1.0f / 60.0f); // every Start has run: menu state, first Cron, collisions on
    }
    ~PlayFixture() { RemoteConfigLoader::ResetStatics(); }
    // The bare level manager complains that it has no level data: keep that out of the output.
    LogCapture quiet;
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    /// Runs frames of `dt` seconds (physics steps follow from the accumulated time).
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(dt);
    }
    /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    template <class F> bool RunUntil(F&& done, double seconds, float dt = 1.0f / 60.0f)
    {
        const double end = engine.time().time() + seconds;
        while (!done()) {
            if (engine.time().time() >= end) return false;
            engine.Frame(dt);
        }
        return true;
    }
    /// Queues `count` balls at `pos` and serves them at once; returns the balls created.
    std::vector<Ball*> Spawn(int count, Vec3 pos)
    {
        std::vector<Ball*> out;
        for (int i = 0; i < count; ++i)
            (void)balls->RequestBall(BallRequest(pos, [&out](Ball& b) { out.push_back(&b); }));
        while (balls->NbBallRequested() > 0 && int(out.size()) < count)
            balls->Cron();
        return out;
    }
    /// The player's cohort from now on ("" for none).
    void SetCohort(const std::string& name) { sdk->SetPlayerCohort(name); }
    /// Members in play whose objects still exist.
    int EnabledCount()
    {
        int n = 0;
        balls->m_Pool->ForEachEnabled([&](Ball&) { ++n; });
        return n;
    }

    Engine engine;
    DesktopPublishingSdk* sdk = nullptr;
    PhysicsWorld* physics = nullptr;
    GeneralManager* general = nullptr;
    GameManager* game = nullptr;
    LevelManager* level = nullptr;
    FinalBallBucket* finalBucket = nullptr;
    PoolStateManager* pools = nullptr;
    BallManager* balls = nullptr;

private:
    PlayFixtureOptions m_options;
};

} // namespace bc::test
