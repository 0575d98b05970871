#include "content/Scenes.h"

#include "content/DebugTemplates.h"
#include "content/FeverTemplates.h"
#include "content/FlightModeTemplate.h"
#include "content/InGameTemplate.h"
#include "content/TemplatesBall.h"
#include "content/TemplatesBuckets.h"
#include "content/TemplatesOffers.h"
#include "content/TemplatesScreens.h"
#include "content/TemplatesSettings.h"
#include "content/TemplatesShop.h"
#include "core/DebugOptions.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/Launcher.h"
#include "core/LevelManager.h"
#include "core/MoneyManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/StarManager.h"
#include "device/AmbianceSoundManager.h"
#include "device/HapticManager.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/PoolStateManager.h"
#include "meta/InTheTopManager.h"
#include "meta/LeaderboardManager.h"
#include "meta/RVAddMoreBallsManager.h"
#include "meta/RandomizePseudo.h"
#include "meta/ShopManager.h"
#include "meta/SkinCatalogueModule.h"
#include "meta/ThemeManager.h"
#include "platform/core/Engine.h"
#include "platform/debug/DebugPanel.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "player/FeverEndingManager.h"
#include "player/FeverThresholdsModule.h"
#include "player/PlayerController.h"
#include "views/BannerManager.h"
#include "views/Localization.h"
#include "views/MenuManager.h"
#include "views/TutoManager.h"

namespace bc {

namespace {

void BuildLauncher(Engine& engine)
{
    // The loader first: it marks the records as not loaded before the launcher looks.
    engine.CreateObject("RemoteConfigLoader").AddComponent<RemoteConfigLoader>();
    engine.CreateObject("Launcher").AddComponent<Launcher>();
    engine.Instantiation(BuildLoadingScreen);
    // Kept across loads: the language is chosen once, here.
    engine.CreateObject("Localization").AddComponent<Localization>();
}

void BuildGame(Engine& engine)
{
    // The camera first: the level manager reads the screen's width from it when it is created.
    GameObject& rig = engine.Instantiation(BuildCameraRig);
    GameObject& managers = engine.CreateObject("Managers");
    managers.AddComponent<GeneralManager>();
    managers.AddComponent<GameManager>();
    managers.AddComponent<LevelManager>();
    managers.AddComponent<StarManager>();
    managers.AddComponent<MoneyManager>();
    managers.AddComponent<QualityController>();
    managers.AddComponent<SoundManager>();
    managers.AddComponent<HapticManager>();
    // Before the ball manager and the buckets, which take their skins from it.
    auto& shop = managers.AddComponent<ShopManager>();
    if (const auto* skins = engine.GetModule<SkinCatalogueModule>()) shop.AllItems = skins->Items();
    managers.AddComponent<ThemeManager>().m_backgroundRenderer = Ref<Renderable>(CameraRigBackdrop(rig));

    GameObject& balls = engine.CreateObject("BallManager");
    balls.AddComponent<PoolStateManager>();
    balls.AddComponent<BallManager>().m_BallPrefab = BallTemplate();

    auto& player = engine.CreateObject("PlayerController").AddComponent<PlayerController>();
    player.m_CameraPointToWorld = Ref<Camera>(rig.GetComponentInChildren<Camera>(true));
    auto& fever = engine.CreateObject("FeverEndingManager").AddComponent<FeverEndingManager>();
    if (const auto* thresholds = engine.GetModule<FeverThresholdsModule>())
        fever.SetThresholds(thresholds->Thresholds());
    fever.m_FxFever = BuildFeverFx;
    // The screens around the level, then the flow that shows them.
    engine.Instantiation(BuildInGameInterface);
    engine.Instantiation(BuildMainMenuView, {}, 0, nullptr, "MainMenuView");
    engine.Instantiation(BuildWinView, {}, 0, nullptr, "WinView");
    engine.Instantiation(BuildLoseView, {}, 0, nullptr, "LoseView");
    engine.Instantiation(BuildInTheTopInterface);
    engine.Instantiation(BuildTutoView, {}, 0, nullptr, "TutoView");
    engine.Instantiation(BuildRVAddMoreBallsView, {}, 0, nullptr, "RVAddMoreBallsView");
    engine.Instantiation(BuildSettingsButtonView, {}, 0, nullptr, "SettingsButtonView");
    engine.Instantiation(BuildSettingsView, {}, 0, nullptr, "SettingsView");
    ConfigureRVAddMoreBallsManager(managers.AddComponent<RVAddMoreBallsManager>());
    managers.AddComponent<TutoManager>();
    managers.AddComponent<BannerManager>();
    engine.CreateObject("MenuManager").AddComponent<MenuManager>();
    BuildDrawerShop(engine); // its buttons sit beside the main menu's Play
    // After the screens they drive.
    engine.CreateObject("LeaderboardManager").AddComponent<LeaderboardManager>();
    engine.CreateObject("InTheTopManager").AddComponent<InTheTopManager>();
    engine.CreateObject("RandomizePseudo")
        .AddComponent<RandomizePseudo>(); // a copy from a reload removes itself
    // Kept across loads: each reload brings a copy that removes itself.
    engine.CreateObject("Localization").AddComponent<Localization>();
    engine.CreateObject("AmbianceSound").AddComponent<AmbianceSoundManager>();
    BuildFlightModeController(engine); // a copy from a reload removes itself

    // --- debug tools: windowed runs only (headless runs have no panel), made once and kept ---
    if (engine.GetModule<DebugPanel>() && !engine.FindObjectOfType<DebugOptions>())
        engine.Instantiation(BuildDebugTools);
}

} // namespace

void RegisterGameScenes(Engine& engine)
{
    engine.RegisterScene("launcher_01", BuildLauncher);
    engine.RegisterScene("game_01", BuildGame);
}

} // namespace bc
