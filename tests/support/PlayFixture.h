#pragma once
// A small headless play scene: physics and tweens, the state machine and level controller, the
// quality tier, a level manager with a final bucket far below, and the ball pool and manager.
// Tests add their own gates or buckets to it.
#include "content/TemplatesBall.h"
#include "core/LevelManager.h"
#include "platform/core/Log.h"
#include "player/FinalBallBucket.h"
#include "support/TestScene.h"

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
    /// StarManager and MoneyManager.
    bool progress = false;
    /// Adverts wait for the stand-in's close control, as in a window.
    bool presentAds = false;
    Template ballTemplate = BallTemplate();
    /// A shop with this catalogue, and the drawer-shop record in force while the fixture is made.
    std::optional<std::vector<ItemPtr>> shopItems;
    DrawerShopConfig drawerShop;
    /// Strings in the settings store before the managers are made (what an earlier run left).
    std::vector<std::pair<std::string, std::string>> storedStrings;
};

class PlayFixture : public TestScene {
public:
    explicit PlayFixture(PlayFixtureOptions options = {})
        : TestScene(Modules(options)), m_options(std::move(options))
    {
        QualityConfig tier;
        tier.NbBallMax = m_options.nbBallMax;
        tier.NbBallPerCron = m_options.nbBallPerCron;
        tier.CronFrequency = m_options.cronFrequency;
        tier.IsBallShrinkerActive = m_options.shrinkers;
        TestSceneManagers managers;
        managers.tier = tier;
        managers.general = true;
        managers.game = m_options.withGameManager;
        managers.progress = m_options.progress;
        managers.sound = true;
        managers.ballTemplate = m_options.ballTemplate;
        managers.shopItems = m_options.shopItems;
        RemoteConfigLoader::DrawerShopConfig = m_options.drawerShop;
        for (const auto& [key, value] : m_options.storedStrings)
            engine.settings().SetString(key, value);
        AddManagers(managers, [&] {
            level = &engine.CreateObject("Level").AddComponent<LevelManager>();
            GameObject& ending = engine.CreateObject("FinalBucket");
            ending.transform().SetPosition({0, m_options.finalBucketY, 0});
            finalBucket = &ending.AddComponent<FinalBallBucket>();
            level->FinalBallBucket = finalBucket;
        });
        for (const Ref<Ball>& slot : *balls->m_Pool->GetItems().at(PoolObjectState::ReadyToEnable))
            if (Ball* b = slot.Get()) b->m_ScreenWidth = m_options.halfScreenWidth;
        Frame(); // every Start has run: menu state, first Cron, collisions on
    }
    // The bare level manager complains that it has no level data: keep that out of the output.
    LogCapture quiet;
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    /// Runs frames until `done` holds or `seconds` of game time have passed; true when it held.
    template <class F> bool RunUntil(F&& done, double seconds, float dt = kFrame)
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

    LevelManager* level = nullptr;
    FinalBallBucket* finalBucket = nullptr;

private:
    static TestSceneOptions Modules(const PlayFixtureOptions& options)
    {
        TestSceneOptions modules;
        modules.physics = true;
        modules.gameQueryLayers = true;
        modules.ballLayers = true;
        modules.tweens = true;
        DesktopSdkOptions sdk;
        sdk.initDelay = -1;
        sdk.ads = AdsPolicy::None;
        sdk.presentAds = options.presentAds;
        modules.sdk = sdk;
        return modules;
    }

    PlayFixtureOptions m_options;
};

} // namespace bc::test
