#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace bc;

namespace {

// Windows open on SDL's dummy driver unless the environment picks another one (a GL-capable
// driver such as "offscreen" exercises the accelerated renderer; its drivers leak, so run it
// with ASAN_OPTIONS=detect_leaks=0).
std::unique_ptr<Display> OpenWindow(DisplayOptions o)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    o.headless = false;
    return Display::Create(o);
}

// Draws a small scene into a display and returns a copy of its picture.
SDL_Surface* DrawScene(Display& display)
{
    Engine engine;
    engine.AddModule<Renderer>(engine, display).presentEachFrame = false;
    GameObject& cam = engine.CreateObject("cam");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x102030);
    GameObject& ball = engine.CreateObject("ball");
    auto& shape = ball.AddComponent<ShapeRenderer>();
    shape.size = {4, 4};
    shape.SetColor(Color::Hex(0xE03030));
    GameObject& root = engine.CreateObject("canvas");
    root.AddComponent<Canvas>().referenceResolution = display.size();
    GameObject& bar = engine.CreateObject("bar", &root);
    auto& r = bar.AddComponent<UIRect>();
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, 40});
    bar.AddComponent<UIImage>().SetColor(Color::Hex(0x30C050, 0.5f));
    auto& t = bar.AddComponent<UIText>();
    t.SetText("Level 3");
    t.SetFontSize(28);
    engine.Frame(1.0f / 60.0f);
    return display.CapturePicture();
}

uint32_t At(SDL_Surface* s, int x, int y)
{
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu;
}

} // namespace

// Whatever draws the picture (the window's renderer, or the software device), it looks the same.
TEST(RenderDisplay, WindowedPictureMatchesTheHeadlessOne)
{
    DisplayOptions o;
    o.width = 160;
    o.height = 240;
    o.vsync = false;
    auto window = OpenWindow(o);
    if (!window) GTEST_SKIP() << "no video driver";
    o.headless = true;
    auto headless = Display::Create(o);
    ASSERT_NE(headless, nullptr);
    SDL_Surface* a = DrawScene(*window);
    SDL_Surface* b = DrawScene(*headless);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->w, 160);
    EXPECT_EQ(a->h, 240);
    const struct {
        int x, y;
    } points[] = {{80, 120}, {5, 235}, {150, 200}, {3, 3}, {120, 30}};
    for (const auto& p : points) {
        const uint32_t pa = At(a, p.x, p.y), pb = At(b, p.x, p.y);
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(int((pa >> shift) & 0xFF), int((pb >> shift) & 0xFF), 3)
                << window->rendererName() << " at " << p.x << "," << p.y;
    }
    EXPECT_EQ(At(b, 80, 120), 0xE03030u);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(RenderDisplay, PointerPositionsArriveInPictureCoordinates)
{
    DisplayOptions o;
    o.width = 100;
    o.height = 200;
    auto d = OpenWindow(o);
    if (!d) GTEST_SKIP() << "no video driver";
    // The window shows the picture at its own size: window and picture pixels agree.
    EXPECT_EQ(d->WindowToPicture({30, 40}), (Vec2{30, 40}));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(d->window());
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int seen = 0;
    d->PumpEvents([&](const SDL_Event& ev) {
        if (ev.type != SDL_MOUSEBUTTONDOWN) return;
        ++seen;
        EXPECT_EQ(ev.button.x, 30);
        EXPECT_EQ(ev.button.y, 40);
    });
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(d->QuitRequested());
}
