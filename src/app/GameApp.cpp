/*
 * Turns the parsed command line into one run of the program: a balancing report, a picture of one
 * level, a played-back recording or an ordinary session. The last two share one path, which opens
 * the display and the settings store, loads the content, adds the engine's modules, loads the
 * first scene and steps frames until a limit or a quit request. A replay first gets a data folder
 * filled with its recorded settings and options rebuilt from its recorded flags, so the shared
 * path needs few special cases. The random generator is seeded and the settings are copied before
 * any module is added. A start-up step that fails ends the run with its exit code.
 */
#include "app/GameApp.h"

#include "app/SdkSetup.h"
#include "content/Scenes.h"
#include "content/SkinCatalogue.h"
#include "content/Templates.h"
#include "content/TemplatesBall.h"
#include "core/GameLayers.h"
#include "core/LevelContentModule.h"
#include "device/AutoQuality.h"
#include "device/DeviceRating.h"
#include "device/QualityConfig.h"
#include "meta/LeaderboardContentModule.h"
#include "meta/SkinCatalogueModule.h"
#include "meta/ThemeContentModule.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/debug/DebugPanel.h"
#include "platform/device/DeviceFactsModule.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenManager.h"
#include "player/FeverThresholdsModule.h"
#include "tools/Autoplayer.h"
#include "tools/BalanceReport.h"
#include "tools/LevelRenderTool.h"
#include "tools/LevelRunReporter.h"
#include "tools/LiveReload.h"
#include "tools/Replay.h"
#include "views/LocalizationModule.h"
#include "views/SettingsThemeData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace bc {

// The first match wins: the option, XDG_DATA_HOME, HOME, then the working directory. Only the path
// is worked out here; RunSession creates the folder.
std::filesystem::path ResolveDataDir(const AppOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir;
    // The second test treats a variable that is set but empty like an unset one; joining onto an
    // empty path would give a folder relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "ballcascade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ballcascade";
    return std::filesystem::current_path() / "ballcascade-data";
}

// A folder given by option is taken unchecked, so a wrong one shows up as a content error in
// SetUpGameEngine. The compiled-in folder is the last resort.
std::filesystem::path ResolveAssetsDir(const AppOptions& options)
{
    if (!options.assetsDir.empty()) return options.assetsDir;
    std::error_code ec;
    // On Linux this link names the running program, so the lookup depends on neither the working
    // directory nor argv[0].
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path beside = exe.parent_path() / "assets";
        // A folder named "assets" counts only if it holds levels.json; an unrelated one is passed
        // over.
        if (std::filesystem::is_regular_file(beside / "levels.json", ec)) return beside;
    }
    return BALLCASCADE_ASSETS_DIR;
}

// Returns Ok, or BrokenContent at the first content file that fails; modules added up to then stay
// in the engine, which the caller drops. `replay` is null in an ordinary session.
int SetUpGameEngine(Engine& engine, const AppOptions& options, Display& display,
                    const std::filesystem::path& dataDir, const Replay* replay)
{
    // Set before anything else: every load from this folder below, and LiveReload, take the path
    // from here.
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
    // Adds no module, unlike the other content: Load hands back only success or failure, with the
    // reason in qualityError.
    if (!QualityFile::Load(engine.assetsDir / "quality.json", qualityError)) {
        std::fprintf(stderr, "ballcascade: %s\n", qualityError.c_str());
        return int(ExitCode::BrokenContent);
    }
    std::string feverError;
    const std::optional<FeverThresholds> fever =
        FeverThresholds::Load(engine.assetsDir / "fever_ending.json", feverError);
    if (!fever) {
        std::fprintf(stderr, "ballcascade: %s\n", feverError.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<FeverThresholdsModule>(*fever);
    const LocalizationPoolResult texts = LoadLocalizationPool(engine.assetsDir / "translations.json");
    if (!texts.pool) {
        std::fprintf(stderr, "ballcascade: %s\n", texts.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<LocalizationModule>(texts.pool, options.language);
    SkinCatalogueResult skins = LoadSkinCatalogue(engine.assetsDir / "skins.json");
    // Failure is told by the error text here, not by a null pointer as for the levels, so an empty
    // catalogue without an error is accepted.
    if (!skins.error.empty()) {
        std::fprintf(stderr, "ballcascade: %s\n", skins.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<SkinCatalogueModule>(std::move(skins.items));
    const LeaderboardContentResult leaderboard =
        LoadLeaderboardContent(engine.assetsDir / "leaderboard.json");
    if (!leaderboard.content) {
        std::fprintf(stderr, "ballcascade: %s\n", leaderboard.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<LeaderboardContentModule>(leaderboard.content);
    SettingsThemesResult settingsThemes = LoadSettingsThemes(Resources::LoadAll(kSettingsThemeFolder));
    if (!settingsThemes.error.empty()) {
        std::fprintf(stderr, "ballcascade: %s\n", settingsThemes.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    engine.AddModule<SettingsThemeModule>(std::move(settingsThemes.themes));

    namespace q = Tasbrin::Analysis::Optimization;
    // The facts must be complete before the rating is computed from them, and they are moved into
    // their module further down, so nothing may read them after that.
    DeviceFacts facts = DeviceFacts::Read();
    facts.SetOffline(options.offline);
    facts.FillGraphicsFromRenderer(display.rendererName(), !display.software());
    q::DeviceRating::ComputeCurrent(facts);
    // Headless runs are what tests and balancing are built on: the same tier on every machine.
    const std::string quality = !options.quality.empty() ? options.quality : options.headless ? "mid" : "";
    // The recorded tier wins even over a --quality among the recorded flags, so a session rated on
    // one machine replays at the same tier on another.
    if (replay)
        q::AutoQuality::OverrideRank(static_cast<q::DeviceRank>(replay->qualityRank));
    else if (auto rank = q::AutoQuality::ParseQualityName(quality))
        q::AutoQuality::OverrideRank(*rank);
    // Before the input: its actions must reach the input in the frame they were recorded in.
    if (replay) engine.AddModule<ReplayFeed>(engine, *replay);
    Input& input = engine.AddModule<Input>(engine);
    // Keeps a real mouse or finger from mixing with the recorded actions that ReplayFeed supplies.
    input.ignoreDevicePointer = replay != nullptr;
    input.SetScreenSize(display.size());
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    physics.SetQueryOnlyLayers(GameLayers::QueryOnly);
    ApplyBallLayerMatrix(physics);
    engine.AddModule<TweenManager>();
    Renderer& renderer = engine.AddModule<Renderer>(engine, display);
    renderer.drawOnlyForScreenshots = options.headless;
    // Set here because the input is added before the renderer it has to ask. All hits are
    // searched, so an element of another layer on top does not hide a Layers::UI one beneath it.
    input.isOverInterface = [&renderer](Vec2 screen) {
        for (const UIHit& hit : renderer.RaycastUI(screen))
            if (hit.layer == Layers::UI) return true;
        return false;
    };
    engine.AddModule<DeviceFactsModule>(std::move(facts));
    engine.AddModule<AudioSystem>(AudioOptions{.silent = options.headless});
    // A null rumble device means a headless run never opens a controller.
    engine.AddModule<Haptics>(options.headless ? nullptr : Haptics::OpenControllerRumble());
    AddPublishingSdk(engine, options, dataDir);
    if (!options.headless) {
        // The designer's tools of a windowed run. Headless runs never have them, so what a
        // headless run reports cannot depend on them.
        engine.AddModule<DebugPanel>(engine, &display);
        engine.AddModule<LiveReload>(engine, engine.assetsDir, LevelTemplates());
    }
    RegisterGameScenes(engine);
    // Both kinds of run get the reporter, so a replay can write a level report too; only autoplay
    // gets a player.
    if (options.autoplay || replay) {
        engine.Instantiation([&options, replay](GameObject& autoplay) {
            autoplay.name = "Autoplay";
            if (!replay) // a replay's pointer is the recorded one
            {
                auto& player = autoplay.AddComponent<Autoplayer>();
                // Without --seed this is 0, not the clock value RunSession picks, which is never
                // written back to the options.
                player.offerSeed = options.seed.value_or(0);
                player.aimPlan = options.aimPlan;
                player.aimPlans = options.aimPlans;
                player.aimAt = options.aimAt;
                player.aimError = float(options.aimError);
            }
            auto& reporter = autoplay.AddComponent<LevelRunReporter>();
            reporter.levelsToPlay = options.levels;
            reporter.reportPath = options.reportPath;
        });
    }
    return int(ExitCode::Ok);
}

namespace {

// Declared ahead because RunGame calls it and stands before its definition.
int RunSession(const AppOptions& options, const Replay* replay);

/// The data folder a replay starts from: the given empty one, or a fresh one removed afterwards;
/// filled with the store the session found.
class ReplayDataFolder {
public:
    ReplayDataFolder() = default;
    // Not copyable: two owners would both remove the same folder.
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;
    // Removes only a temporary folder, never one the user named. RunGame destroys this object
    // after the session has returned, when the session's store is already gone. The error_code
    // form keeps a failed removal from throwing out of a destructor.
    ~ReplayDataFolder()
    {
        std::error_code ec;
        if (m_owned) std::filesystem::remove_all(path, ec);
    }

    // Returns 0 when the folder is ready, otherwise the exit code to end with. On success `path`
    // holds a committed settings.db with the recorded values, which RunSession then opens as its
    // own store.
    int Prepare(const AppOptions& options, const Replay& replay)
    {
        std::error_code ec;
        if (!options.dataDir.empty()) {
            path = options.dataDir;
            // Values already in a store would mix with the recorded ones and change what the
            // session starts from.
            if (std::filesystem::exists(path / "settings.db", ec)) {
                std::fprintf(stderr,
                             "ballcascade: --replay needs an empty data folder; %s holds a settings.db\n",
                             path.string().c_str());
                return int(ExitCode::Usage);
            }
        } else {
            // The process id keeps replays running at the same time apart: process 4242 uses
            // ballcascade-replay-4242. Ids get reused, so leftovers under that name are cleared
            // first.
            path = std::filesystem::temp_directory_path(ec) /
                   ("ballcascade-replay-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path, ec);
            // Set before the folder is filled, so a failure further down still cleans it up.
            m_owned = true;
        }
        std::filesystem::create_directories(path, ec);
        SettingsStore store(path / "settings.db");
        // Each value is written back by its recorded type, narrowed to the int or float the
        // setters are given. The last branch expects a string; std::get throws on anything else.
        for (const auto& [key, value] : replay.settings) {
            if (const auto* i = std::get_if<int64_t>(&value))
                store.SetInt(key, int(*i));
            else if (const auto* d = std::get_if<double>(&value))
                store.SetFloat(key, float(*d));
            else
                store.SetString(key, std::get<std::string>(value));
        }
        store.Commit();
        // Errors of create_directories are not looked at above, so an unusable folder is reported
        // here. A replay without its recorded settings would start from a different state.
        if (!store.IsPersistent()) {
            std::fprintf(stderr, "ballcascade: cannot write the replay's data folder %s\n",
                         path.string().c_str());
            return int(ExitCode::Usage);
        }
        return 0;
    }

    // Empty until Prepare has run.
    std::filesystem::path path;

private:
    bool m_owned = false;
};

/// The recorded session's options, with what the replay command adds.
AppOptions ReplayOptions(const AppOptions& command, const Replay& replay,
                         const std::filesystem::path& dataDir)
{
    // The recorded flags are the base, so settings such as the cohort or the level count stay
    // those of the session; the lines below replace what belongs to this command.
    ParseResult recorded = ParseAppOptions(replay.args);
    AppOptions o = recorded.options; // a replay's own flags were valid when recorded
    // The recording already holds the pointer actions, even those of an autoplayer. The reporter
    // is still added, since SetUpGameEngine also tests for a replay.
    o.autoplay = false;
    o.recordPath.clear();
    o.replayPath = command.replayPath;
    // The seed the session really used, which its flags lack when it was picked from the clock.
    o.seed = replay.seed;
    // Adverts behave as they did in the session: shown with their countdown, or ended at once.
    o.presentAds = !recorded.options.headless;
    // Free to differ from the session: one recorded in a window and replayed headless still has
    // presentAds true.
    o.headless = command.headless;
    // The recorded size keeps recorded pointer positions on the same spots of the screen;
    // fullscreen could change it.
    o.windowWidth = replay.width;
    o.windowHeight = replay.height;
    o.fullscreen = false;
    o.dataDir = dataDir.string();
    o.reportPath = command.reportPath;
    o.screenshotPath = command.screenshotPath;
    // Left at -1, this lets RunSession take the length from the recording; a --frames among the
    // recorded flags has no effect.
    o.frames = command.frames;
    return o;
}

// Call it after SetUpGameEngine, which settles the quality tier read below. The seed comes
// separately because options.seed may be unset, and `store` must be the settings from before the
// game ran.
Replay RecordingHeader(const AppOptions& options, uint64_t seed,
                       const std::map<std::string, SettingsStore::Value, std::less<>>& store)
{
    Replay r;
    r.gameVersion = BALLCASCADE_VERSION;
    r.seed = seed;
    for (size_t i = 0; i < options.given.size(); ++i) {
        // Drops the flag and its value: "--seed 7 --record a.rec --offline" is kept as "--seed 7
        // --offline".
        if (options.given[i] == "--record") {
            ++i; // and its file
            continue;
        }
        r.args.push_back(options.given[i]);
    }
    r.qualityRank = int(Tasbrin::Analysis::Optimization::AutoQuality::DeviceQuality);
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    r.settings = store;
    return r;
}

} // namespace

// The modes are tested in a fixed order and the first one asked for wins: balancing, level
// picture, replay, ordinary session. The result is the exit code.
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
        balance.jobs = options.jobs;
        balance.perfectPlans = options.perfect;
        balance.aimError = options.aimError;
        std::error_code ec;
        balance.executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        // There is no fallback as in ResolveAssetsDir: a balancing run needs the path of the
        // program it is to run.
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
        // A fixed default rather than the clock, so repeated pictures of a level use the same
        // seed.
        render.seed = options.seed.value_or(1);
        render.quality = options.quality;
        render.assetsDir = ResolveAssetsDir(options);
        AppOptions sdkOptions = options;
        sdkOptions.sdkInitDelay = 0; // nobody waits for adverts here
        const std::filesystem::path dataDir = ResolveDataDir(options);
        // Captures copies, so the callback does not depend on how long these locals live.
        render.addPublishingSdk = [sdkOptions, dataDir](Engine& engine) {
            AddPublishingSdk(engine, sdkOptions, dataDir);
        };
        return RenderLevelToPng(render);
    }
    // The session gets a pointer to the replay and works in its folder, so both are kept here
    // until RunSession returns.
    std::optional<Replay> replay;
    std::optional<ReplayDataFolder> replayFolder;
    if (!options.replayPath.empty()) {
        ReplayLoadResult loaded = LoadReplay(options.replayPath, BALLCASCADE_VERSION);
        if (!loaded.replay) {
            std::fprintf(stderr, "ballcascade: %s\n", loaded.error.c_str());
            return int(ExitCode::Usage);
        }
        replay = std::move(loaded.replay);
        replayFolder.emplace();
        if (const int code = replayFolder->Prepare(options, *replay); code != 0) return code;
        return RunSession(ReplayOptions(options, *replay, replayFolder->path), &*replay);
    }
    return RunSession(options, nullptr);
}

namespace {

// Runs one session, recorded or live; `replay` is null for a live one. Locals are destroyed in
// reverse order, so the engine goes before the display it draws into, on early returns too.
int RunSession(const AppOptions& options, const Replay* replay)
{
    const std::filesystem::path dataDir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Only a warning: an ordinary session goes on without the folder, whereas a replay was already
    // stopped by Prepare.
    if (ec) Log::Warning("Cannot create the data folder " + dataDir.string() + ": " + ec.message());

    // A clock seed goes into the recording's header as well, so a session started without --seed
    // can still be replayed.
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
    // What the session starts from, before anything of the game runs.
    const auto storeAtStart = engine.settings().Values();
    if (const int code = SetUpGameEngine(engine, options, *display, dataDir, replay); code != 0) return code;
    // The quality level now, the cameras' far distance at every scene load from here on.
    const Connection quality = Tasbrin::Analysis::Optimization::AutoQuality::AssessQuality(engine);
    std::optional<ReplayRecorder> recorder;
    if (!options.recordPath.empty()) {
        recorder.emplace(options.recordPath, RecordingHeader(options, seed, storeAtStart));
        if (!recorder->ok()) {
            std::fprintf(stderr, "ballcascade: cannot write the recording %s\n", options.recordPath.c_str());
            return int(ExitCode::Usage);
        }
    }
    // These two are dereferenced unchecked because a successful SetUpGameEngine has always added
    // them. The panel is null in headless runs and is tested before use.
    Renderer& renderer = *engine.GetModule<Renderer>();
    Input& input = *engine.GetModule<Input>();
    DebugPanel* panel = engine.GetModule<DebugPanel>();
    // Hooked up before the first scene loads, so no pointer action of the game is missed. Each is
    // stored under the engine's frame count.
    if (recorder)
        input.onPointerApplied = [&recorder, &engine](PointerAction action, Vec2 position) {
            recorder->Pointer(engine.time().frameCount(), action, position);
        };
    engine.LoadSceneImmediate("launcher_01");

    const float frameTime = 1.0f / 60.0f;
    // Headless runs stop by themselves: after --frames, after --levels, or after 600 frames.
    const bool untilLevelsPlayed = (options.autoplay || replay) && options.levels > 0;
    // -1 means no limit. "--frames 120" gives 120, a plain headless run 600, and a headless
    // "--autoplay --levels 5" gives -1, as the level count ends it. A replay without --frames then
    // takes its recorded length, or the recording's end frame plus 60: an end at 1000 gives 1060.
    int frames = options.frames >= 0 ? options.frames : (options.headless && !untilLevelsPlayed) ? 600 : -1;
    // A replay runs as long as its session did (a little longer when the session was cut short).
    if (replay && options.frames < 0)
        frames = replay->frames > 0 ? int(replay->frames) : int(replay->EndFrame()) + 60;
    // Starts true so that a run without a screenshot does not end as a display error.
    bool screenshotSaved = true;
    Connection screenshotDone =
        renderer.OnScreenshot.Subscribe([&](const std::filesystem::path&, bool ok) { screenshotSaved = ok; });
    const bool wantScreenshot = !options.screenshotPath.empty();
    // Aims at the last frame of the run: with a limit of 600, frame 600.
    if (wantScreenshot && frames > 0) renderer.ScheduleScreenshot(options.screenshotPath, uint64_t(frames));
    auto frameStart = std::chrono::steady_clock::now();
    int ran = 0;
    // `ran` counts the frames completed, which is the length the recorder is given at the end.
    for (; (frames < 0 || ran < frames) && !engine.QuitRequested(); ++ran) {
        display->PumpEvents([&input, panel](const SDL_Event& e) {
            if (panel && panel->HandleEvent(e)) return; // the debug panel's, not the game's
            input.HandleEvent(e);
        });
        // The quit is seen by the loop's condition, so the current frame is still run to its end.
        if (display->QuitRequested()) engine.Quit();
        // Headless live runs keep this fixed step and never wait, so their timing does not depend
        // on the machine's speed.
        float dt = frameTime;
        if (replay) { // the recorded frame lengths, at their pace in a window
            dt = replay->FrameTime(engine.time().frameCount());
            if (!options.headless) {
                // Waits until the recorded length has passed since the last frame began. A late
                // frame does not wait, and as the start is taken anew, lost time is not caught up.
                std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(dt));
                frameStart = std::chrono::steady_clock::now();
            }
        } else if (!options
                        .headless) { // real time, paced to 60 frames a second when presenting does not wait
            if (!display->presentWaitsForRefresh())
                std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
            // Measured after the wait, so dt includes it: 5 ms of work is padded to about 16.7 ms,
            // while 30 ms of work gets no wait and a dt of about 0.030.
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - frameStart).count();
            frameStart = now;
        }
        // Comes before Frame so that the length is stored under the same frame count that playback
        // asks FrameTime with.
        if (recorder) recorder->Frame(engine.time().frameCount(), dt);
        engine.Frame(dt);
    }
    if (recorder) recorder->Finish(uint64_t(ran));
    // A run cut short (or of 0 frames) still leaves its picture: one more frame draws it.
    if (wantScreenshot && (renderer.ScreenshotPending() || frames == 0)) {
        // The frames drawn so far plus one is the next frame: a run stopped after 120 of 600 moves
        // its picture from frame 600 to 121.
        renderer.ScheduleScreenshot(options.screenshotPath, renderer.stats().frames + 1);
        engine.Frame(frameTime);
    }
    const int code = engine.ExitCode();
    engine.Shutdown();
    // A failed screenshot replaces only a zero code, so the engine's own failure is not hidden.
    return code == 0 && !screenshotSaved ? int(ExitCode::DisplayError) : code;
}

} // namespace

} // namespace bc
