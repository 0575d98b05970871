/*
 * Times one engine frame of a crowded scene in the software renderer, once with the plain ball and
 * once with the skins that have the most picture layers. BusyScene builds the display, the engine
 * and the game objects in its constructor, and its Frame method moves the balls, throws sparks and
 * runs the engine for one step. The benchmark builds the scene and runs 30 frames before timing
 * starts, then copies the renderer's statistics into its counters. Positions depend only on the
 * object's index and the frame number, so two runs draw the same motion. The engine owns the
 * objects; the scene keeps plain pointers to the few it needs later.
 */
#include "content/SkinCatalogue.h"
#include "content/SkinPictures.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapePicture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bc;

/// The catalogue's ball and cup pictures with the most layers: the dearest skins to draw.
struct DearestSkins {
    // Either may stay null, when no item of its kind has a picture. The scene then falls back to
    // the classic ball, or builds no cups.
    std::shared_ptr<const ShapePicture> ball, cup;
};
DearestSkins FindDearestSkins()
{
    DearestSkins out;
    const SkinCatalogueResult skins =
        LoadSkinCatalogue(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "skins.json");
    // Each item that isn't a ball competes for the cup. The comparison is strict, so the first of
    // equals stays: with 3, 5 and 5 layers the second item wins. Copying the shared pointer keeps
    // the picture alive after the catalogue result goes away at the end of the function.
    for (const ItemPtr& item : skins.items) {
        const std::shared_ptr<const ShapePicture>& p = item->Icon.picture;
        std::shared_ptr<const ShapePicture>& best = item->ItemType == ItemType::Ball ? out.ball : out.cup;
        if (p && (!best || p->layers().size() > best->layers().size())) best = p;
    }
    return out;
}

// A busy moment of play at 540×960 in the software renderer: 600 balls with trails streaming down
// a step, 40 walls with their shaded edges, 20 gates with their depth and shadowed numbers, sparks
// flying, the theme's backdrop over the whole view (the game draws it or the vignette, never both:
// one shaded layer the size of the picture), and the in-game interface (30 elements). With skins,
// the balls wear the dearest ball skin and six cups the dearest cup skin.
class BusyScene {
public:
    explicit BusyScene(bool skinned = false)
    {
        // The catalogue file is read only for a skinned scene; otherwise both pictures are null.
        const DearestSkins skins = skinned ? FindDearestSkins() : DearestSkins{};
        DisplayOptions o;
        o.headless = true;
        display = Display::Create(o);
        engine = std::make_unique<Engine>();
        // The renderer gets references to the engine and the display, so both have to outlive it.
        // The pointer kept here is borrowed from the engine and serves to read the statistics.
        renderer = &engine->AddModule<Renderer>(*engine, *display);
        GameObject& cam = engine->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<Camera>();
        camera.orthographicSize = 9;
        camera.transform().SetPosition({0, 0, -10});

        // The look of a themed level: a lit backdrop covering the view; the vignette gives way to it.
        GameObject& backdrop = engine->CreateObject("Backdrop", &cam);
        backdrop.transform().SetLocalPosition({0, 0, 8});
        auto& sky = backdrop.AddComponent<GradientRenderer>();
        sky.fillView = true;
        sky.SetColor(Color::Hex(0x12365A));
        sky.bottomShade = 0.45f;
        sky.sideShade = 0.2f;
        // The depths set the layers of the scene: backdrop -200, a gate's lower boxes 0, its face
        // 1, balls 2, gate numbers 3, sparks 8.
        sky.SetDepth(-200);
        GameObject& vignette = engine->CreateObject("Vignette", &cam);
        vignette.transform().SetLocalPosition({0, 0, 8});
        auto& shade = vignette.AddComponent<GradientRenderer>();
        shade.fillView = true;
        shade.SetColor(Color::Clear());
        shade.bottomShade = 0.35f;
        shade.sideShade = 0.22f;
        shade.SetDepth(-95);
        // Enabling this would add a second shaded layer over the whole view and change what the
        // benchmark measures.
        shade.SetEnabled(false);
        GameObject& fx = engine->CreateObject("Sparks");
        sparks = &fx.AddComponent<ParticleBurst>();
        // Frame emits 6 sparks at a time, so 26 frames give 156 and the 27th reaches the limit of
        // 160. That falls within the 30 frames run before timing, so the measured frames all carry
        // a full cloud.
        sparks->maxParticles = 160;
        sparks->lifetimeMin = sparks->lifetimeMax = 100; // kept alive: a steady cloud
        sparks->gravity = {};
        // With no speed and no gravity a spark stays where it was emitted, and equal start and end
        // sizes keep its drawn area constant.
        sparks->speedMin = sparks->speedMax = 0;
        sparks->startSize = sparks->endSize = 0.22f;
        sparks->SetDepth(8);

        // One material and one picture serve all 600 balls, so both are made once, ahead of the
        // loop.
        auto ballMaterial = Material::Create(Color::Hex(0xFFD23F));
        const auto classicBall = SkinPictures::BallPicture({.pattern = SkinPictures::BallPattern::Plain,
                                                            .colors = {Color::Hex(0xFFD23F)},
                                                            .outline = std::nullopt,
                                                            .glow = std::nullopt,
                                                            .highlight = true,
                                                            .shadow = true});
        // No position is set here: Frame places every ball before the engine runs its first step.
        for (int i = 0; i < 600; ++i) {
            GameObject& b = engine->CreateObject("Ball");
            b.transform().SetLocalScale({0.9f, 0.9f, 1});
            auto& trail = b.AddComponent<TrailRenderer>();
            trail.SetColor(Color::Hex(0xFFF1A8, 0.8f));
            trail.startWidth = 0.35f;
            trail.time = 0.25f;
            auto& shape = b.AddComponent<ShapeRenderer>();
            shape.SetSharedMaterial(ballMaterial);
            shape.SetDepth(2);
            // Without a skin, the game's own ball: the classic body with its shine and shadow.
            shape.kind = ShapeKind::Picture;
            shape.SetPicture(skins.ball ? skins.ball : classicBall);
            balls.push_back(&b);
        }
        // The test on the cup picture is part of the loop condition, so a null picture means no
        // pass at all. The remainder picks the column (x of -3, 0 or 3) and the whole division
        // picks the row (y of 6 or -3): cup 4 lands at x 0, y -3.
        for (int i = 0; skins.cup && i < 6; ++i) {
            GameObject& cup = engine->CreateObject("Cup");
            cup.transform().SetPosition({-3.0f + 3.0f * float(i % 3), 6.0f - 9.0f * float(i / 3), 0});
            cup.transform().SetLocalScale({3, 3, 3});
            auto& s = cup.AddComponent<ShapeRenderer>();
            s.kind = ShapeKind::Picture;
            s.SetPicture(skins.cup);
            s.offset = {0, -0.5f};
        }
        // Five columns by eight rows. Wall 7 is in column 2, row 1, so it sits at x 0, y 5.8. Its
        // rotation is 7 × 37 = 259, remainder 19 by 30, less 15, which gives 4; the formula keeps
        // every wall between -15 and 14. Odd walls are rounded and even ones square, so both
        // shapes are drawn at many angles.
        for (int i = 0; i < 40; ++i) {
            GameObject& w = engine->CreateObject("Wall");
            w.transform().SetPosition({-4.5f + float(i % 5) * 2.25f, 8.0f - float(i / 5) * 2.2f, 0});
            w.transform().SetRotation(float((i * 37) % 30) - 15.0f);
            auto& s = w.AddComponent<ShapeRenderer>();
            s.kind = i % 2 ? ShapeKind::RoundedBox : ShapeKind::Box;
            s.size = {1.6f, 0.35f};
            s.outlineWidth = 0.05f;
            s.SetColor(Color::Hex(0x5B6C8F));
            // A child of the wall, so it follows the wall's place and rotation. At offset -0.12
            // and height 0.1 it covers -0.17 to -0.07, just inside the wall's lower border at
            // -0.175.
            GameObject& edge = engine->CreateObject("Edge", &w);
            auto& e = edge.AddComponent<ShapeRenderer>();
            e.kind = ShapeKind::Box;
            e.size = {1.6f, 0.1f};
            e.offset = {0, -0.12f};
            e.SetColor(Color::Hex(0x000000, 0.28f));
        }
        // Four columns by five rows: x runs from -3 to 3 in steps of 2, y from 7 to -7 in steps of
        // 3.5. Frame aims its sparks with the same numbers, so a change to this grid has to be
        // made there too.
        for (int i = 0; i < 20; ++i) {
            GameObject& g = engine->CreateObject("Gate");
            g.transform().SetPosition({-3.0f + float(i % 4) * 2.0f, 7.0f - float(i / 4) * 3.5f, 0});
            auto& s = g.AddComponent<ShapeRenderer>();
            s.kind = ShapeKind::RoundedBox;
            s.size = {1.8f, 0.8f};
            s.SetColor(i % 3 ? Color::Hex(0x2EC4B6, 0.85f) : Color::Hex(0xE71D36, 0.85f));
            s.SetDepth(1);
            // Two boxes of the gate's own size, both shifted down by 0.12, so a strip of that
            // height shows below the face. The first shares the gate's material and the second is
            // translucent black, which makes the strip a darker shade of the gate's colour.
            for (const bool darken : {false, true}) {
                GameObject& depth = engine->CreateObject("Depth", &g);
                auto& d = depth.AddComponent<ShapeRenderer>();
                d.kind = ShapeKind::RoundedBox;
                d.size = s.size;
                d.offset = {0, -0.12f};
                d.SetDepth(0);
                if (darken)
                    d.SetColor(Color::Hex(0x000000, 0.28f));
                else
                    d.SetSharedMaterial(s.sharedMaterial());
            }
            GameObject& label = engine->CreateObject("Text", &g);
            auto& t = label.AddComponent<WorldText>();
            // Gate 4 reads "X2" and gate 6 reads "-11". Over the 20 gates this gives 11 different
            // strings (X2 to X5 and -5 to -11), so the text drawing meets some repeats and some
            // variety. The sign follows the same test as the gate's colour.
            std::string number = i % 3 ? "X" : "-";
            number += std::to_string(i % 3 ? 2 + i % 4 : 5 + i % 7);
            t.SetText(number);
            t.fontSize = 0.6f;
            t.shadowColor = Color::Hex(0x000000, 0.35f);
            t.SetDepth(3);
        }
        BuildInterface();
    }

    // Lays out the interface under one canvas. It needs the engine and nothing else from the
    // scene, and it is meant to run once, since each call makes another canvas.
    void BuildInterface()
    {
        GameObject& root = engine->CreateObject("Canvas");
        root.AddComponent<Canvas>();
        int elements = 0;
        // Each element goes through here so that the count stays right; the loop at the end of the
        // function relies on it. The return type is spelled out because a plain lambda would
        // return a copy of the component instead of a reference to it.
        auto add = [&](GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) -> UIRect& {
            GameObject& o = engine->CreateObject("ui", &parent);
            auto& r = o.AddComponent<UIRect>();
            r.SetAnchors(anchor, anchor);
            r.SetAnchoredPosition(pos);
            r.SetSizeDelta(size);
            ++elements;
            return r;
        };
        // Returns the component itself, so that a caller can go on setting it up, as the gauge's
        // fill does.
        auto image = [&](UIRect& r, SpriteShape s, Color c) -> UIImage& {
            auto& img = r.gameObject().AddComponent<UIImage>();
            img.SetShape(s);
            img.SetColor(c);
            return img;
        };
        auto text = [&](UIRect& r, std::string s, float size) {
            auto& t = r.gameObject().AddComponent<UIText>();
            t.SetText(std::move(s));
            t.SetFontSize(size);
        };
        UIRect& bar = add(root, {0.5f, 1}, {0, -90}, {1080, 180});
        image(bar, SpriteShape::Rect, Color::Hex(0x000000, 0.35f));
        root.AddComponent<CanvasGroup>();
        UIRect& coins = add(bar.gameObject(), {1, 0.5f}, {-170, 0}, {300, 90});
        image(coins, SpriteShape::RoundedRect, Color::Hex(0x1B2A41, 0.8f));
        UIRect& coinText = add(coins.gameObject(), {0.5f, 0.5f}, {0, 0}, {280, 80});
        text(coinText, "1250<sprite=\"coin\" index=0 color=FFCC00 >", 56);
        UIRect& level = add(bar.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 90});
        text(level, "Level 12", 64);
        UIRect& gauge = add(root, {0.5f, 1}, {0, -230}, {700, 50});
        image(gauge, SpriteShape::RoundedRect, Color::Hex(0x1B2A41));
        UIRect& fill = add(gauge.gameObject(), {0.5f, 0.5f}, {0, 0}, {680, 36});
        image(fill, SpriteShape::Rect, Color::Hex(0x7CDB5E)).SetFillMethod(ImageFillMethod::Horizontal);
        // A fill of 0.62 on a width of 680 covers 421.6 of it.
        fill.gameObject().GetComponent<UIImage>()->SetFillAmount(0.62f);
        for (int i = 0; i < 3; ++i) {
            UIRect& star = add(gauge.gameObject(), {0.5f, 0.5f}, {-200.0f + 200.0f * float(i), 0}, {90, 90});
            image(star, SpriteShape::Star, i == 0 ? Color::Hex(0xFFD23F) : Color::Hex(0x8090A0));
        }
        UIRect& score = add(root, {0.5f, 1}, {0, -320}, {400, 80});
        text(score, "87", 72);
        UIRect& replay = add(root, {0, 1}, {110, -90}, {120, 120});
        image(replay, SpriteShape::Circle, Color::Hex(0xFFFFFF, 0.9f));
        replay.gameObject().AddComponent<UIButton>();
        UIRect& replayIcon = add(replay.gameObject(), {0.5f, 0.5f}, {0, 0}, {80, 80});
        image(replayIcon, SpriteShape::Replay, Color::Hex(0x1B2A41));
        UIRect& speed = add(root, {1, 0}, {-120, 200}, {160, 160});
        image(speed, SpriteShape::Circle, Color::Hex(0xE71D36));
        UIRect& speedIcon = add(speed.gameObject(), {0.5f, 0.5f}, {0, 0}, {90, 90});
        image(speedIcon, SpriteShape::Triangle, Color::White());
        UIRect& mult = add(root, {0.5f, 0.5f}, {0, 420}, {600, 100});
        text(mult, "Score X2", 60);
        UIRect& congrats = add(root, {0.5f, 0.5f}, {0, 250}, {800, 120});
        text(congrats, "Amazing!", 90);
        // The code above makes 16 elements, so this loop adds 14 dots, numbered 16 to 29, in rows
        // of up to 12. Dot 16 has column 4 and row 1, so it stands at x -90, y 140. The loop ends
        // because add raises the count, and an element added above takes the place of one dot, so
        // the total stays 30.
        while (elements < 30) { // the dots of the level progress
            const int k = elements;
            UIRect& dot = add(root, {0.5f, 0},
                              {-330.0f + 60.0f * float(k % 12), 80.0f + 60.0f * float(k / 12)}, {40, 40});
            image(dot, k % 2 ? SpriteShape::Circle : SpriteShape::Ring, Color::Hex(0xFFFFFF, 0.8f));
        }
    }

    // The engine, and with it the renderer, goes while the display still exists. The pointers to
    // balls, sparks and renderer dangle from here on and must not be read.
    ~BusyScene() { engine.reset(); }

    void Frame()
    {
        // Balls stream down through the view; each keeps its lane.
        ++frame;
        // A ball falls 0.09 a frame and wraps after 17, so y stays between -8.5 and 8.5 and the
        // number of balls in play never changes. For ball 100 in frame 1 the sum is 41 + 0.09 =
        // 41.09, the remainder by 17 is 7.09, and y is 1.41. Its lane is 4 of 24, so x is about
        // -3.07 before the sideways sway of at most 0.3.
        for (size_t i = 0; i < balls.size(); ++i) {
            const float lane = float(i % 24) / 24.0f;
            const float y = 8.5f - std::fmod(float(i) * 0.41f + float(frame) * 0.09f, 17.0f);
            const float x = -4.6f + 9.2f * lane + 0.3f * std::sin(float(frame) * 0.05f + float(i));
            balls[i]->transform().SetPosition({x, y, 0});
        }
        // Sparks thrown at the gates: the cloud keeps its size once full.
        sparks->Emit(6, {-3.0f + float(frame % 4) * 2.0f, 7.0f - float(frame % 5) * 3.5f});
        // A fixed step keeps the simulated motion the same however long a frame takes to draw.
        engine->Frame(1.0f / 60.0f);
    }

    // Declared before the engine, so that it is destroyed after it.
    std::unique_ptr<Display> display;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    std::vector<GameObject*> balls;
    ParticleBurst* sparks = nullptr;
    // Raised at the start of Frame, so the first frame drawn is number 1.
    uint64_t frame = 0;
};

void BM_RenderBusyFrame(benchmark::State& state)
{
    // Argument 0 builds the plain scene and 1 the skinned one. Building happens ahead of the timed
    // loop and isn't counted.
    BusyScene scene(state.range(0) != 0);
    if (!scene.display) {
        state.SkipWithError("no display");
        return;
    }
    // Thirty frames are half a second of play, twice the 0.25 set as the trails' time.
    for (int i = 0; i < 30; ++i)
        scene.Frame(); // trails filled, texts cached
    for (auto _ : state)
        scene.Frame();
    // Read once after the timed loop, so collecting the counters costs the measurement nothing.
    const RenderStats& s = scene.renderer->stats();
    state.counters["drawn"] = s.drawn;
    state.counters["polygons"] = double(s.device.polygons);
    state.counters["triangles"] = double(s.device.triangles);
    state.counters["bitmaps"] = double(s.device.bitmaps);
}
// 0: the balls of the default skin; 1: the dearest skins of the catalogue.
BENCHMARK(BM_RenderBusyFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
