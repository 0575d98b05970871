/*
 * Runs one game from start to finish: it finds the data folder, seeds the random numbers, builds
 * an engine with its modules, loads the launcher scene and steps it frame by frame. Order matters:
 * the device facts are completed and rated before they are moved into their module, and the scenes
 * are registered before one is loaded by name.
 */
#include "content/GameApp.h"

#include "content/Scenes.h"
#include "device/AutoQuality.h"
#include "device/DeviceRating.h"
#include "platform/AudioSystem.h"
#include "platform/DeviceFactsModule.h"
#include "platform/Haptics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Input.h"
#include "platform/PhysicsWorld.h"
#include "platform/TweenManager.h"

#include <chrono>
#include <cstdlib>
#include <system_error>

namespace bc {

std::filesystem::path ResolveDataDir(const AppOptions& options)
{
    if (!options.dataDir.empty()) return options.dataDir;
    // A variable that is set but empty counts as unset, otherwise the path would become relative
    // to the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ballcascade";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "ballcascade";
    return std::filesystem::current_path() / "ballcascade-data";
}

int RunGame(const AppOptions& options)
{
    const std::filesystem::path dataDir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // Not fatal: the run goes on after the warning.
    if (ec) Log::Warning("Cannot create the data folder " + dataDir.string() + ": " + ec.message());

    // A given seed, zero included, is used as it is; otherwise the clock makes each run different.
    const uint64_t seed = options.seed ? *options.seed
                                       : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(seed);

    Engine engine(std::make_unique<SettingsStore>(dataDir / "settings.db"));
    engine.assetsDir = BALLCASCADE_ASSETS_DIR;

    namespace q = Tasbrin::Analysis::Optimization;
    DeviceFacts facts = DeviceFacts::Read();
    facts.SetOffline(options.offline);
    facts.FillGraphicsFromRenderer("software", false);
    q::DeviceRating::ComputeCurrent(facts);
    // Headless runs are what tests and balancing are built on: the same tier on every machine.
    const std::string quality = !options.quality.empty() ? options.quality : options.headless ? "mid" : "";
    // The override goes in before AssessQuality. An empty or unknown name that does not parse
    // leaves the tier to the rating.
    if (auto rank = q::AutoQuality::ParseQualityName(quality)) q::AutoQuality::OverrideRank(*rank);
    q::AutoQuality::AttachToEngine({});
    q::AutoQuality::AssessQuality();
    engine.AddModule<Input>(engine);
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<TweenManager>();
    engine.AddModule<DeviceFactsModule>(std::move(facts));
    engine.AddModule<AudioSystem>(AudioOptions{.silent = options.headless});
    engine.AddModule<Haptics>(options.headless ? nullptr : Haptics::OpenControllerRumble());
    RegisterGameScenes(engine);
    engine.LoadSceneImmediate("launcher_01");

    const float frameTime = 1.0f / 60.0f;
    // A negative count means 600 frames, ten seconds of game time at 1/60 s each; zero runs none.
    const int frames = options.frames >= 0 ? options.frames : 600;
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) engine.Frame(frameTime);
    // Read while the engine is still up, before Shutdown.
    const int code = engine.ExitCode();
    engine.Shutdown();
    return code;
}

} // namespace bc
