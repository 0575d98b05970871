#include "app/GameApp.h"

#include "app/SdkSetup.h"
#include "content/Scenes.h"
#include "content/Templates.h"
#include "content/TemplatesBall.h"
#include "core/GameLayers.h"
#include "core/LevelContentModule.h"
#include "device/AutoQuality.h"
#include "device/DeviceRating.h"
#include "device/QualityConfig.h"
#include "meta/ThemeContentModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceFactsModule.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenManager.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceReport.h"
#include "tools/LevelRenderTool.h"
#include "tools/LevelRunReporter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace bc {

std::filesystem::path ResolveDataDir(const AppOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "ballcascade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ballcascade";
    return std::filesystem::current_path() / "ballcascade-data";
}

std::filesystem::path ResolveAssetsDir(const AppOptions& options)
{
    if (!options.assetsDir.empty()) return options.assetsDir;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        if (std::filesystem::is_regular_file(beside / "levels.json", ec)) return beside;
    }
    return BALLCASCADE_ASSETS_DIR;
}

int SetUpGameEngine(Engine& engine, const AppOptions& options, Display& display,
                    const std::filesystem::path& dataDir)
{
    engine.assetsDir = ResolveAssetsDir(options);
    // Broken content would build broken levels: refuse to start and say why.
    const LevelContentResult levels = LoadLevelContent(engine.assetsDir, LevelTemplates());
    if (!levels.content) {
        std::fprintf(stderr, "ballcascade: %s\n", levels.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<LevelContentModule>(levels.content);
    const ThemeContentResult themes = LoadThemeContent(engine.assetsDir);
    if (!themes.content) {
        std::fprintf(stderr, "ballcascade: %s\n", themes.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<ThemeContentModule>(themes.content);
    std::string qualityError;
    if (!QualityFile::Load(engine.assetsDir / "quality.json", qualityError)) {
        std::fprintf(stderr, "ballcascade: %s\n", qualityError.c_str());
        return int(ExitCode::BrokenContent);
    }

    namespace q = Tasbrin::Analysis::Optimization;
    DeviceFacts facts = DeviceFacts::Read();
    facts.SetOffline(options.offline);
    facts.FillGraphicsFromRenderer(display.rendererName(), !display.software());
    q::DeviceRating::ComputeCurrent(facts);
    // Headless runs are what tests and balancing are built on: the same tier on every machine.
    const std::string quality = !options.quality.empty() ? options.quality : options.headless ? "mid" : "";
    if (auto rank = q::AutoQuality::ParseQualityName(quality)) q::AutoQuality::OverrideRank(*rank);
    Input& input = engine.AddModule<Input>(engine);
    input.SetScreenSize(display.size());
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    physics.SetQueryOnlyLayers(GameLayers::QueryOnly);
    ApplyBallLayerMatrix(physics);
    engine.AddModule<TweenManager>();
    Renderer& renderer = engine.AddModule<Renderer>(engine, display);
    renderer.drawOnlyForScreenshots = options.headless;
    input.isOverInterface = [&renderer](Vec2 screen) {
        for (const UIHit& hit : renderer.RaycastUI(screen))
            if (hit.layer == Layers::UI) return true;
        return false;
    };
    engine.AddModule<DeviceFactsModule>(std::move(facts));
    engine.AddModule<AudioSystem>(AudioOptions{.silent = options.headless});
    engine.AddModule<Haptics>(options.headless ? nullptr : Haptics::OpenControllerRumble());
    AddPublishingSdk(engine, options, dataDir);
    RegisterGameScenes(engine);
    if (options.autoplay) {
        engine.Instantiation([&options](GameObject& autoplay) {
            autoplay.name = "Autoplay";
            autoplay.AddComponent<Autoplayer>();
            auto& reporter = autoplay.AddComponent<LevelRunReporter>();
            reporter.levelsToPlay = options.levels;
            reporter.reportPath = options.reportPath;
        });
    }
    return int(ExitCode::Ok);
}

int RunGame(const AppOptions& options)
{
    if (!options.balanceDir.empty()) {
        BalanceOptions balance;
        balance.outDir = options.balanceDir;
        balance.seeds = options.seeds;
        balance.levelsFrom = options.levelsFrom;
        balance.levelsTo = options.levelsTo;
        balance.cohorts = options.cohorts;
        balance.remoteConfig = options.remoteConfigPath;
        balance.assetsDir = options.assetsDir;
        balance.quality = options.quality;
        std::error_code ec;
        balance.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) {
            std::fprintf(stderr, "ballcascade: cannot find the game program to run: %s\n",
                         ec.message().c_str());
            return int(ExitCode::Usage);
        }
        return RunBalanceReport(balance);
    }
    if (options.renderLevel > 0) {
        LevelRenderOptions render;
        render.level = options.renderLevel;
        render.outPath = options.outPath;
        render.seed = options.seed.value_or(1);
        render.quality = options.quality;
        render.assetsDir = ResolveAssetsDir(options);
        AppOptions sdkOptions = options;
        sdkOptions.sdkInitDelay = 0; // nobody waits for adverts here
        const std::filesystem::path dataDir = ResolveDataDir(options);
        render.addPublishingSdk = [sdkOptions, dataDir](Engine& engine) {
            AddPublishingSdk(engine, sdkOptions, dataDir);
        };
        return RenderLevelToPng(render);
    }
    const std::filesystem::path dataDir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) Log::Warning("Cannot create the data folder " + dataDir.string() + ": " + ec.message());

    const uint64_t seed =
        options.seed ? *options.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);

    // The display outlives the engine: the renderer module draws into it.
    DisplayOptions displayOptions;
    displayOptions.width = options.windowWidth;
    displayOptions.height = options.windowHeight;
    displayOptions.headless = options.headless;
    displayOptions.fullscreen = options.fullscreen;
    const std::unique_ptr<Display> display = Display::Create(displayOptions);
    if (!display) return int(ExitCode::DisplayError);

    Engine engine(std::make_unique<SettingsStore>(dataDir / "settings.db"));
    if (const int code = SetUpGameEngine(engine, options, *display, dataDir); code != 0) return code;
    // The quality level now, the cameras' far distance at every scene load from here on.
    const Connection quality = Tasbrin::Analysis::Optimization::AutoQuality::AssessQuality(engine);
    Renderer& renderer = *engine.GetModule<Renderer>();
    Input& input = *engine.GetModule<Input>();
    engine.LoadSceneImmediate("launcher_01");

    const float frameTime = 1.0f / 60.0f;
    // Headless runs stop by themselves: after --frames, after --levels, or after 600 frames.
    const bool untilLevelsPlayed = options.autoplay && options.levels > 0;
    const int frames = options.frames >= 0                        ? options.frames
                       : (options.headless && !untilLevelsPlayed) ? 600
                                                                  : -1;
    bool screenshotSaved = true;
    Connection screenshotDone =
        renderer.OnScreenshot.Subscribe([&](const std::filesystem::path&, bool ok) { screenshotSaved = ok; });
    const bool wantScreenshot = !options.screenshotPath.empty();
    if (wantScreenshot && frames > 0) renderer.ScheduleScreenshot(options.screenshotPath, uint64_t(frames));
    auto frameStart = std::chrono::steady_clock::now();
    for (int i = 0; (frames < 0 || i < frames) && !engine.QuitRequested(); ++i) {
        display->PumpEvents([&input](const SDL_Event& e) { input.HandleEvent(e); });
        if (display->QuitRequested()) engine.Quit();
        float dt = frameTime;
        if (!options.headless) { // real time, paced to 60 frames a second when presenting does not wait
            if (!display->presentWaitsForRefresh())
                std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - frameStart).count();
            frameStart = now;
        }
        engine.Frame(dt);
    }
    // A run cut short (or of 0 frames) still leaves its picture: one more frame draws it.
    if (wantScreenshot && (renderer.ScreenshotPending() || frames == 0)) {
        renderer.ScheduleScreenshot(options.screenshotPath, renderer.stats().frames + 1);
        engine.Frame(frameTime);
    }
    const int code = engine.ExitCode();
    engine.Shutdown();
    return code == 0 && !screenshotSaved ? int(ExitCode::DisplayError) : code;
}

} // namespace bc
