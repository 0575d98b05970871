#pragma once
// The one builder of the tests' headless scenes: an engine with the modules a test asks for (in the
// game's order), the desktop SDK stand-in, and the scene-wide managers on one object. The fixtures
// of tests/support derive from it and add what only they need.
#include "content/TemplatesBall.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/RemoteConfigRecords.h"
#include "core/StarManager.h"
#include "device/QualityConfig.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/PoolStateManager.h"
#include "meta/ShopManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/tween/TweenManager.h"
#include "player/PlayerController.h"
#include "views/Localization.h"
#include "views/LocalizationModule.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bc::test {

constexpr float kFrame = 1.0f / 60.0f;

/// Runs frames of `frame` seconds until `seconds` of real time have passed.
inline void RunFor(Engine& engine, double seconds, float frame = kFrame)
{
    const double end = engine.time().realtimeSinceStartup() + seconds - 1e-6;
    while (engine.time().realtimeSinceStartup() < end)
        engine.Frame(frame);
}

/// Runs frames of 1/60 s until the predicate holds or `maxSeconds` of real time pass; returns
/// whether it held.
template <class P> bool RunUntil(Engine& engine, P predicate, double maxSeconds)
{
    const double end = engine.time().realtimeSinceStartup() + maxSeconds;
    while (!predicate()) {
        if (engine.time().realtimeSinceStartup() > end) return false;
        engine.Frame(kFrame);
    }
    return true;
}

/// Desktop SDK options as a headless run has them, with the game's record kinds.
inline DesktopSdkOptions HeadlessSdkOptions()
{
    DesktopSdkOptions o;
    o.recordKinds = AllRemoteRecordKinds();
    return o;
}

/// The desktop SDK stand-in, found by the game as its publishing SDK.
inline DesktopPublishingSdk& AddSdk(Engine& engine, DesktopSdkOptions options = HeadlessSdkOptions())
{
    return engine.AddModuleAs<PublishingSdk, DesktopPublishingSdk>(engine, std::move(options));
}

/// The engine modules of a test scene; none unless asked.
struct TestSceneOptions {
    bool input = false;
    bool physics = false;
    /// Physics step length in seconds when above 0 (a frame that long is then one step).
    float physicsStep = 0;
    /// The game's query-only layers: its touch planes and no-start areas meet no ball.
    bool gameQueryLayers = false;
    /// The game's collision matrix for the ball layers.
    bool ballLayers = false;
    bool tweens = false;
    /// A renderer drawing on a display made with these options.
    std::optional<DisplayOptions> display;
    std::optional<DesktopSdkOptions> sdk;
    /// The shipped translations, in this language code ("EN", "JA"...).
    std::optional<std::string> language;
};

/// The scene-wide managers of a test scene; none unless asked.
struct TestSceneManagers {
    /// A quality controller serving this tier whatever the device's rank.
    std::optional<QualityConfig> tier;
    bool general = false;
    bool game = false;
    bool sound = false;
    /// StarManager and MoneyManager.
    bool progress = false;
    /// When set, a ShopManager with this catalogue (made before the ball manager, which asks it).
    std::optional<std::vector<ItemPtr>> shopItems;
    /// When set, the ball pool and the ball manager, building balls from it.
    Template ballTemplate;
    bool player = false;
    /// The Localization (needs TestSceneOptions::language for its texts).
    bool localization = false;
};

/// A headless scene. Remote records are at their defaults while it lives and after it.
class TestScene {
public:
    explicit TestScene(const TestSceneOptions& options = {})
    {
        RemoteConfigLoader::ResetStatics();
        if (options.input) input = &engine.AddModule<Input>(engine);
        if (options.physics) {
            physics = &engine.AddModule<PhysicsWorld>();
            if (options.gameQueryLayers) physics->SetQueryOnlyLayers(GameLayers::QueryOnly);
            if (options.physicsStep > 0) engine.time().setFixedDeltaTime(options.physicsStep);
            if (options.ballLayers) ApplyBallLayerMatrix(*physics);
        }
        if (options.tweens) tweens = &engine.AddModule<TweenManager>();
        if (options.display) {
            display = Display::Create(*options.display);
            renderer = &engine.AddModule<Renderer>(engine, *display);
        }
        if (options.sdk) sdk = &AddSdk(engine, *options.sdk);
        if (options.language) {
            const LocalizationPoolResult texts =
                LoadLocalizationPool(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "translations.json");
            engine.AddModule<LocalizationModule>(texts.pool, *options.language);
        }
    }
    ~TestScene() { RemoteConfigLoader::ResetStatics(); }
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    /// Creates the managers asked for on one object "Managers" and then runs `alongside` (the
    /// test's own objects) in the same build, so that all of them wake together and find one
    /// another at creation.
    GameObject& AddManagers(const TestSceneManagers& m, const std::function<void()>& alongside = {})
    {
        GameObject* made = nullptr;
        engine.Build([&] {
            GameObject& o = engine.CreateObject("Managers");
            made = &o;
            if (m.tier) {
                const OsQualityConfig tiers{*m.tier, *m.tier, *m.tier};
                quality = &o.AddComponent<QualityController>();
                quality->SetConfigs(tiers, tiers);
            }
            if (m.general) general = &o.AddComponent<GeneralManager>();
            if (m.game) game = &o.AddComponent<GameManager>();
            if (m.sound) sound = &o.AddComponent<SoundManager>();
            if (m.progress) {
                stars = &o.AddComponent<StarManager>();
                money = &o.AddComponent<MoneyManager>();
            }
            if (m.shopItems) {
                shop = &o.AddComponent<ShopManager>();
                shop->AllItems = *m.shopItems;
            }
            if (m.ballTemplate) {
                pools = &o.AddComponent<PoolStateManager>();
                balls = &o.AddComponent<BallManager>();
                balls->m_BallPrefab = m.ballTemplate;
            }
            if (m.player) player = &o.AddComponent<PlayerController>();
            if (m.localization) localization = &o.AddComponent<Localization>();
            if (alongside) alongside();
        });
        return *made;
    }

    void Frame(float seconds = kFrame) { engine.Frame(seconds); }
    void Frames(int count, float seconds = kFrame)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(seconds);
    }
    /// Frames of `frame` seconds until `seconds` of real time have passed.
    void RunFor(double seconds, float frame = kFrame) { test::RunFor(engine, seconds, frame); }

    /// Declared before the engine, which draws on it until it goes.
    std::unique_ptr<Display> display;
    Engine engine;

    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    TweenManager* tweens = nullptr;
    Renderer* renderer = nullptr;
    DesktopPublishingSdk* sdk = nullptr;

    QualityController* quality = nullptr;
    GeneralManager* general = nullptr;
    GameManager* game = nullptr;
    SoundManager* sound = nullptr;
    StarManager* stars = nullptr;
    MoneyManager* money = nullptr;
    ShopManager* shop = nullptr;
    PoolStateManager* pools = nullptr;
    BallManager* balls = nullptr;
    PlayerController* player = nullptr;
    Localization* localization = nullptr;
};

} // namespace bc::test
