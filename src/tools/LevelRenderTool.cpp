/*
 * Draws one generated level to a picture file through a headless display. RenderLevelToPng loads
 * the content, builds the level in a temporary engine to measure it, opens a display of that size,
 * then builds it again in a second engine that has a renderer and takes a screenshot. Both builds
 * go through BuildLevel with the same seed, which is why the first one's measurements fit the
 * second. The level number, the random state and the manager instances are reached statically, so
 * the order of these steps matters.
 */
#include "tools/LevelRenderTool.h"

#include "content/SkinCatalogue.h"
#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "core/LevelContent.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "core/RemoteConfigLoader.h"
#include "device/AutoQuality.h"
#include "device/QualityController.h"
#include "levelgen/LevelStep.h"
#include "meta/ShopManager.h"
#include "meta/ThemeContentModule.h"
#include "meta/ThemeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/tween/TweenManager.h"
#include "tools/ExitCode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bc {

namespace {

/// World units kept around the level in the picture (room for the step numbers on the left).
constexpr float kSideMargin = 3.5f;
// The title is placed 1.2 below the picture's top edge, which leaves it 1.8 units above the first
// step.
constexpr float kTopMargin = 3.0f;
/// Below the last step: the ending's cup and grounds.
constexpr float kBottomMargin = 14.0f;
/// The picture's pixels per world unit, lowered for very tall levels.
constexpr float kPixelsPerUnit = 28.0f;
// The cap takes over above about 571 units (16000 / 28). A level 800 units tall is drawn at 20
// pixels per unit.
constexpr int kMaxPictureHeight = 16000;

// Picture bounds in world units, margins included. Zero steps or zero width means there was no
// level to measure, and RenderLevelToPng then gives up.
struct LevelExtent {
    float width = 0;
    float top = 0;
    float bottom = 0;
    int steps = 0;
    std::string dataName;
};

/// Fetches the remote records as the start-up scene does, from the SDK added to `engine`.
bool FetchRemoteRecords(Engine& engine)
{
    // Waits at most 600 frames of 1/60 s, ten seconds of game time, and stops early once the
    // records are in. IsLoaded is asked of the class, so the answer can still be read after the
    // loader object is destroyed.
    GameObject& loader = engine.CreateObject("RemoteConfigLoader");
    loader.AddComponent<RemoteConfigLoader>();
    for (int i = 0; i < 600 && !RemoteConfigLoader::IsLoaded(); ++i)
        engine.Frame(1.0f / 60.0f);
    engine.Destroy(loader);
    engine.Frame(1.0f / 60.0f);
    return RemoteConfigLoader::IsLoaded();
}

/// The level controller, level manager and theme manager of a game scene, and the level built by
/// the manager in the theme chosen for it. `backdrop`, when given, shows the zoning and bonus
/// themes' background.
LevelManager& BuildLevel(Engine& engine, const LevelRenderOptions& options, const LevelContent& content,
                         const std::vector<ItemPtr>& skins, Renderable* backdrop = nullptr)
{
    // CreateNewLevel takes no level number; the choice reaches it through Progression, so this has
    // to come before the build.
    Progression::SetLevel(options.level);
    LevelManager* levels = nullptr;
    ThemeManager* themes = nullptr;
    // Content, skins and backdrop are handed to the components inside this callback. Init and
    // CreateNewLevel run only after it has returned, when the managers are all in place.
    engine.Build([&] {
        GameObject& managers = engine.CreateObject("Managers");
        managers.AddComponent<GameManager>();
        managers.AddComponent<QualityController>();
        managers.AddComponent<ShopManager>().AllItems = skins; // the buckets' cups
        levels = &managers.AddComponent<LevelManager>();
        levels->Configure(content);
        themes = &managers.AddComponent<ThemeManager>();
        themes->m_backgroundRenderer = Ref<Renderable>(backdrop);
    });
    themes->Init();
    // Seeded after the set-up and directly before the level is created, so random draws made
    // during set-up cannot shift the layout. A draw added between these two lines would change the
    // level that a seed gives.
    Random::InitState(options.seed);
    levels->CreateNewLevel();
    return *levels;
}

// Takes the top from the first step and the bottom from the last, so it relies on the step list
// running from top to bottom. Without a GameManager or steps it returns the zeroed extent.
LevelExtent Measure(LevelManager& levels)
{
    LevelExtent e;
    const GameManager* game = GameManager::Instance();
    if (!game || game->m_LevelStepList.empty()) return e;
    const auto& steps = game->m_LevelStepList;
    e.steps = int(steps.size());
    e.top = steps.front()->m_PosYMax + kTopMargin;
    e.bottom = steps.back()->m_PosYMin - kBottomMargin;
    if (const auto data = levels.m_LevelGenerationSystem ? levels.CurrentLevelData() : nullptr) {
        // Both side margins are added: a level 10 wide gives a picture 17 wide. Without level data
        // the width stays 0, which the caller treats as a failed build.
        e.width = data->Width + 2 * kSideMargin;
        e.dataName = data->Name;
    }
    return e;
}

/// Step numbers in the left margin, and a title above the level.
void Annotate(Engine& engine, const LevelExtent& extent, const LevelRenderOptions& options)
{
    using namespace TemplateParts;
    const GameManager* game = GameManager::Instance();
    // The level is centred on x = 0, so half the width to the left is the picture's edge. At width
    // 17 the text starts at -8.1.
    const float left = -extent.width / 2 + 0.4f;
    for (size_t k = 0; game && k < game->m_LevelStepList.size(); ++k) {
        GameObject& label = engine.CreateObject("StepLabel");
        label.transform().SetPosition({left, game->m_LevelStepList[k]->m_PosYMax - 1.2f, -2});
        // Labels count from zero, like the step list: the topmost step is #0.
        std::string number(1, '#');
        number += std::to_string(k);
        TemplateParts::Text(label, std::move(number), 0.9f, Palette::Text).alignment =
            TextAlignment::MiddleLeft;
    }
    GameObject& title = engine.CreateObject("Title");
    title.transform().SetPosition({left, extent.top - 1.2f, -2});
    const auto& theme = ThemeManager::CurrentTheme();
    auto& text = TemplateParts::Text(title,
                                     "level " + std::to_string(options.level) + "  seed " +
                                         std::to_string(options.seed) + "  " + extent.dataName + "  " +
                                         (theme ? theme->name : std::string("no theme")),
                                     0.8f, Palette::Text);
    text.shadowColor = Palette::TextShadow;
    text.alignment = TextAlignment::MiddleLeft;
}

} // namespace

// Checks the output path and loads the content before any engine exists, so these failures end
// early. Each failure prints one line to stderr and returns its own exit code.
int RenderLevelToPng(const LevelRenderOptions& options)
{
    if (options.outPath.empty()) {
        std::fprintf(stderr, "ballcascade: --render-level needs --out FILE.png\n");
        return int(ExitCode::Usage);
    }
    const LevelContentResult loaded = LoadLevelContent(options.assetsDir, LevelTemplates());
    if (!loaded.content) {
        std::fprintf(stderr, "ballcascade: %s\n", loaded.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    const SkinCatalogueResult skins = LoadSkinCatalogue(options.assetsDir / "skins.json");
    if (!skins.error.empty()) {
        std::fprintf(stderr, "ballcascade: %s\n", skins.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    const ThemeContentResult themes = LoadThemeContent(options.assetsDir);
    if (!themes.content) {
        std::fprintf(stderr, "ballcascade: %s\n", themes.error.c_str());
        return int(ExitCode::BrokenContent);
    }
    namespace q = Tasbrin::Analysis::Optimization;
    // Done before the first engine so that both builds use the same tier. A name that does not
    // parse overrides nothing.
    if (auto rank = q::AutoQuality::ParseQualityName(options.quality)) q::AutoQuality::OverrideRank(*rank);

    // First pass: build the level without drawing, to size the picture to it.
    LevelExtent extent;
    {
        // This scope destroys the measuring engine before the drawing one is created. The extent
        // outlives it because it holds plain numbers and its own copy of the name.
        Engine engine;
        engine.assetsDir = options.assetsDir;
        engine.AddModule<TweenManager>();
        engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
        engine.AddModule<ThemeContentModule>(themes.content);
        if (options.addPublishingSdk) options.addPublishingSdk(engine);
        // Not fatal: the level is still built, from the default settings.
        if (!FetchRemoteRecords(engine))
            Log::Warning("render-level: remote records not fetched; using defaults");
        extent = Measure(BuildLevel(engine, options, *loaded.content, skins.items));
    }
    if (extent.steps == 0 || extent.width <= 0) {
        std::fprintf(stderr, "ballcascade: level %d could not be built\n", options.level);
        return int(ExitCode::BrokenContent);
    }
    const float height = extent.top - extent.bottom;
    const float ppu = std::min(kPixelsPerUnit, float(kMaxPictureHeight) / height);

    DisplayOptions displayOptions;
    displayOptions.headless = true;
    // Rounded up so that a fraction of a unit at the edge is not cut off: 17 units at 28 pixels
    // give 476 pixels, and 17.01 give 477.
    displayOptions.width = int(std::ceil(extent.width * ppu));
    displayOptions.height = int(std::ceil(height * ppu));
    std::unique_ptr<Display> display = Display::Create(displayOptions);
    if (!display) {
        std::fprintf(stderr, "ballcascade: cannot open a %dx%d picture to draw the level\n",
                     displayOptions.width, displayOptions.height);
        return int(ExitCode::DisplayError);
    }

    // Second pass: the same build (same seed, same draws), drawn.
    Engine engine;
    engine.assetsDir = options.assetsDir;
    engine.AddModule<TweenManager>();
    engine.AddModule<PhysicsWorld>().SetQueryOnlyLayers(GameLayers::QueryOnly);
    // Only this pass has a renderer. The measuring pass could not have one, as the display's size
    // comes from its result.
    Renderer& renderer = engine.AddModule<Renderer>(engine, *display);
    engine.AddModule<ThemeContentModule>(themes.content);
    if (options.addPublishingSdk) options.addPublishingSdk(engine);

    // The camera first: the classic themes colour its background as the level is built.
    GameObject& cameraObject = engine.CreateObject("RenderCamera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition({0, (extent.top + extent.bottom) / 2, -20});
    auto& camera = cameraObject.AddComponent<Camera>();
    // Half the visible height, so the view reaches exactly from bottom to top. With top 3 and
    // bottom -197, the camera sits at y = -97 and sees 100 units each way.
    camera.orthographicSize = height / 2;
    camera.farClipPlane = 100;
    GameObject& backdropObject = engine.CreateObject("Backdrop", &cameraObject);
    backdropObject.transform().SetLocalPosition({0, 0, 10});
    auto& backdrop = backdropObject.AddComponent<GradientRenderer>();
    backdrop.fillView = true;
    backdrop.bottomShade = 0.3f;
    backdrop.sideShade = 0.15f;
    backdrop.SetDepth(TemplateParts::Depth::Backdrop);
    // Starts hidden; BuildLevel passes it to the ThemeManager, and with a classic theme the
    // camera's background colour fills the picture instead.
    backdrop.SetEnabled(false);

    LevelManager& levels = BuildLevel(engine, options, *loaded.content, skins.items, &backdrop);
    // Compares the step counts only. On a mismatch the picture is still drawn, with the bounds
    // from the first pass.
    if (Measure(levels).steps != extent.steps) Log::Warning("render-level: the two builds differ");
    // Needs the finished build, since it reads the step list and the current theme.
    Annotate(engine, extent, options);

    bool saved = false;
    // Holding the connection keeps the callback subscribed while the frames below run. It writes
    // to the local flag, so both must stay in this scope.
    Connection onShot =
        renderer.OnScreenshot.Subscribe([&](const std::filesystem::path&, bool ok) { saved = ok; });
    renderer.ScheduleScreenshot(options.outPath, 1);
    // Runs three frames at most and stops once the screenshot is no longer pending. A shot that
    // failed and one that never came both leave the flag false.
    for (int i = 0; i < 3 && renderer.ScreenshotPending(); ++i)
        engine.Frame(1.0f / 60.0f);
    if (!saved) {
        std::fprintf(stderr, "ballcascade: could not write %s\n", options.outPath.string().c_str());
        return int(ExitCode::DisplayError);
    }
    std::printf("level %d (%s, %d steps) drawn to %s (%dx%d)\n", options.level, extent.dataName.c_str(),
                extent.steps, options.outPath.string().c_str(), displayOptions.width, displayOptions.height);
    return 0;
}

} // namespace bc
