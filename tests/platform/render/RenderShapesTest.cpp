/*
 * Renders small scenes and compares single pixels, draw counts and camera mappings with values
 * worked out by hand. AddShape puts a coloured shape into the fixture's world, Frame draws it, and
 * PixelIs or Pixel reads the picture back, so changes made to a component show only after another
 * Frame. World y points up and picture y down, so a shape above the origin is sampled at a smaller
 * pixel y. The last tests leave the fixture aside where they need a display or engine set up in a
 * particular way, and the screenshot test reads its result back from disk.
 */
#include "support/RenderFixture.h"

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace bc;
using bc::test::RenderFixture;

namespace {

// 200×200 picture, 20 pixels per world unit, world origin at pixel (100, 100), y up.
ShapeRenderer& AddShape(RenderFixture& f, ShapeKind kind, Vec2 pos, Vec2 size, Color c, float rotation = 0)
{
    GameObject& o = f.engine.CreateObject("shape");
    // Every shape starts at z = 0, so where shapes overlap their order rests on SetDepth and on
    // creation.
    o.transform().SetPosition({pos.x, pos.y, 0});
    o.transform().SetRotation(rotation);
    auto& s = o.AddComponent<ShapeRenderer>();
    s.kind = kind;
    s.size = size;
    s.SetColor(c);
    return s;
}

const Color kRed = Color::Hex(0xE03030), kGreen = Color::Hex(0x30C050), kBlue = Color::Hex(0x3050E0);

} // namespace

TEST(RenderShapes, KnownShapesShowTheirColoursAtSampledPixels)
{
    RenderFixture f;
    AddShape(f, ShapeKind::Circle, {0, 0}, {2, 2}, kRed);                        // radius 20 px at (100, 100)
    AddShape(f, ShapeKind::Box, {3, 3}, {2, 1}, kBlue);                          // x 140..180, y 30..50
    // Turned by 45 degrees, its corners reach 20 × sqrt(2) = 28 pixels from the centre, so the top
    // tip is near y = 12 and the sample at (40, 15) is still inside.
    AddShape(f, ShapeKind::Box, {-3, 3}, {2, 2}, kGreen, 45);                    // a diamond around (40, 40)
    auto& rounded = AddShape(f, ShapeKind::RoundedBox, {-3, -3}, {2, 2}, kBlue); // x 20..60, y 140..180
    // 16 pixels, so the arc of the top left corner is centred on (36, 156). The sample at (22,
    // 142) is 19.8 away from there and therefore cut off, while (40, 142) lies on the short flat
    // part of the edge.
    rounded.cornerRadius = 0.8f;
    auto& tri = AddShape(f, ShapeKind::Polygon, {3, -3}, {1, 1}, kGreen);
    tri.SetPoints({{-1, -1}, {1, -1}, {-1, 1}}); // right angle at (140, 180)
    auto& line = AddShape(f, ShapeKind::Line, {0, -4}, {1, 1}, kRed);
    line.SetPoints({{-2, 0}, {2, 0}});
    line.lineWidth = 0.5f; // y 175..185
    f.Frame();

    struct Sample {
        int x, y;
        Color expected;
        const char* what;
    };
    const Color bg = Color::Black();
    // The points stay a little off the edges, where a pixel may be a blend of two colours. (115,
    // 115) is 21.2 from the circle's centre: outside its radius of 20, yet inside the square
    // around it.
    const Sample samples[] = {
        {100, 100, kRed, "circle centre"},
        {117, 100, kRed, "inside the circle's edge"},
        {100, 123, bg, "just outside the circle"},
        {115, 115, bg, "outside the circle's diagonal"},
        {142, 32, kBlue, "box corner"},
        {178, 48, kBlue, "opposite box corner"},
        {160, 55, bg, "under the box"},
        {185, 40, bg, "right of the box"},
        {40, 40, kGreen, "diamond centre"},
        {40, 15, kGreen, "diamond top tip area"},
        {18, 18, bg, "outside the diamond corner"},
        {40, 160, kBlue, "rounded box centre"},
        {22, 142, bg, "cut-off rounded corner"},
        {40, 142, kBlue, "rounded box top edge"},
        {145, 175, kGreen, "triangle right angle"},
        {175, 145, bg, "outside the triangle's hypotenuse"},
        {100, 180, kRed, "thick line"},
        {100, 189, bg, "under the line"},
    };
    for (const Sample& s : samples)
        EXPECT_TRUE(f.PixelIs(s.x, s.y, s.expected)) << s.what << " at " << s.x << "," << s.y;
}

TEST(RenderShapes, DrawOrderIsDepthThenCreation)
{
    RenderFixture f;
    auto& first = AddShape(f, ShapeKind::Box, {0, 0}, {2, 2}, kRed);
    auto& second = AddShape(f, ShapeKind::Box, {0, 0}, {2, 2}, kGreen);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kGreen)) << "equal depths: the later one on top";

    // Raises the shape that was made first, so creation order alone would give the wrong picture
    // here.
    first.SetDepth(1);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kRed)) << "higher depth on top";

    second.SetDepth(2);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kGreen));
}

TEST(RenderShapes, SharedMaterialRecoloursEveryUserOwnMaterialOnlyOne)
{
    RenderFixture f;
    auto shared = Material::Create(kRed, "skin");
    auto& a = AddShape(f, ShapeKind::Circle, {-2, 0}, {1, 1}, kRed);
    auto& b = AddShape(f, ShapeKind::Circle, {2, 0}, {1, 1}, kRed);
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    shared->SetColor(kBlue);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(60, 100, kBlue));
    EXPECT_TRUE(f.PixelIs(140, 100, kBlue));

    // From here b no longer follows the shared material, so a stays blue and the shared colour is
    // unchanged.
    b.material().SetColor(kGreen); // a copy for b alone
    f.Frame();
    EXPECT_TRUE(f.PixelIs(60, 100, kBlue));
    EXPECT_TRUE(f.PixelIs(140, 100, kGreen));
    EXPECT_EQ(shared->color, kBlue);
}

TEST(RenderShapes, OffscreenAndTooFarObjectsAreCulled)
{
    RenderFixture f;
    AddShape(f, ShapeKind::Circle, {0, 0}, {1, 1}, kRed);
    AddShape(f, ShapeKind::Circle, {40, 0}, {1, 1}, kRed); // far right of the view
    auto& deep = AddShape(f, ShapeKind::Circle, {1, 1}, {1, 1}, kGreen);
    deep.transform().SetPosition({1, 1, 80});
    f.camera->farClipPlane = 50;
    f.Frame();
    EXPECT_EQ(f.renderer->stats().drawn, 1);
    // One shape is culled for lying outside the view, the other for its distance. The default
    // camera view is 10 units wide, far short of x = 40.
    EXPECT_EQ(f.renderer->stats().culled, 2);
    EXPECT_TRUE(f.PixelIs(120, 80, Color::Black())) << "beyond the far distance";

    f.camera->farClipPlane = 500;
    f.Frame();
    // Only the deep shape comes back. Its depth of 80 does not shift it in the picture: world (1,
    // 1) is still pixel (120, 80).
    EXPECT_EQ(f.renderer->stats().drawn, 2);
    EXPECT_TRUE(f.PixelIs(120, 80, kGreen));
}

TEST(RenderShapes, DisabledRenderersAndInactiveObjectsDrawNothing)
{
    RenderFixture f;
    auto& s = AddShape(f, ShapeKind::Circle, {0, 0}, {2, 2}, kRed);
    s.SetEnabled(false);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, Color::Black()));
    s.SetEnabled(true);
    s.gameObject().SetActive(false);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, Color::Black()));
    s.gameObject().SetActive(true);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kRed));
}

TEST(RenderShapes, CameraMapsScreenAndWorldBothWays)
{
    // The view is 10 units high whatever the width, so 400 pixels give 40 per unit.
    RenderFixture f(200, 400); // 40 px per unit, 5 units across
    f.camera->transform().SetPosition({10, -20, -10});
    EXPECT_EQ(f.camera->WorldToScreen({10, -20, 0}), (Vec2{100, 200}));
    // One unit right adds 40 pixels to x, and one unit up takes 40 from y.
    EXPECT_EQ(f.camera->WorldToScreen({11, -19, 0}), (Vec2{140, 160}));
    const Vec2 w = f.camera->ScreenToWorld({140, 160});
    EXPECT_FLOAT_EQ(w.x, 11);
    EXPECT_FLOAT_EQ(w.y, -19);
    const Ray ray = f.camera->ScreenPointToRay({0, 0});
    // The top left pixel lies half a view from the camera: 10 - 2.5 = 7.5 across and -20 + 5 = -15
    // up.
    EXPECT_FLOAT_EQ(ray.origin.x, 7.5f);
    EXPECT_FLOAT_EQ(ray.origin.y, -15);
    EXPECT_FLOAT_EQ(ray.direction.z, 1);
    EXPECT_EQ(Camera::main(), f.camera);
}

TEST(RenderShapes, TrailLeavesAFadingRibbonThatExpires)
{
    RenderFixture f;
    GameObject& o = f.engine.CreateObject("ball");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.SetColor(kGreen);
    trail.startWidth = 0.5f;
    trail.endWidth = 0.5f;
    trail.endAlpha = 1; // solid, to sample exact colours
    trail.time = 0.5f;
    for (int i = 0; i <= 10; ++i) {
        // Moves in small steps, because the ribbon is built from points recorded along the way.
        o.transform().SetPosition({-3.0f + 0.3f * float(i), 0, 0});
        f.Frame();
    }
    EXPECT_GT(trail.pointCount(), 5);
    EXPECT_TRUE(f.PixelIs(60, 100, kGreen)) << "ribbon behind the object (x = -2)";
    // Half a unit is 10 pixels, so the ribbon covers y 95 to 105 and 108 lies below it.
    EXPECT_TRUE(f.PixelIs(60, 108, Color::Black())) << "ribbon is half a unit wide";

    for (int i = 0; i < 40; ++i)
        f.Frame(); // the object stays; old points die
    EXPECT_LE(trail.pointCount(), 1);
    EXPECT_TRUE(f.PixelIs(60, 100, Color::Black()));

    trail.endAlpha = 0;
    for (int i = 0; i <= 12; ++i) {
        o.transform().SetPosition({-3.0f + 0.5f * float(i), 0, 0});
        f.Frame();
    }
    // The object ends at x = 3. Pixel 150 is x = 2.5, passed just now, and pixel 50 is x = -2.5,
    // passed near the start of the run.
    const SDL_Color head = f.Pixel(150, 100), tail = f.Pixel(50, 100);
    EXPECT_GT(head.g, tail.g) << "fades towards the tail";
}

TEST(RenderShapes, ParticleBurstEmitsFallsAndDiesOut)
{
    RenderFixture f;
    GameObject& o = f.engine.CreateObject("fx");
    auto& burst = o.AddComponent<ParticleBurst>();
    burst.maxParticles = 16;
    burst.speedMin = burst.speedMax = 0; // stay at the emitter, then fall
    burst.lifetimeMin = burst.lifetimeMax = 0.5f;
    burst.startSize = burst.endSize = 1;
    // With alpha and size constant, the centre pixel can turn black only because the particles
    // have moved away, not because they faded or shrank.
    burst.endAlpha = 1;
    burst.colors = {kRed};
    burst.destroyWhenDone = true;
    burst.Emit(40); // more than the pool: the oldest are replaced
    EXPECT_EQ(burst.aliveCount(), 16);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, kRed));
    for (int i = 0; i < 20; ++i)
        f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 100, Color::Black())) << "fell away under gravity";
    for (int i = 0; i < 20; ++i)
        f.Frame();
    // The object is gone by now, so o and burst must not be used any more; looking it up by name
    // is the way to tell.
    EXPECT_EQ(f.engine.Find("fx"), nullptr) << "a finished effect removes itself";
}

TEST(RenderShapes, ScreenshotWritesThePictureAtItsSize)
{
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "bc_render_screenshot.png";
    // A picture left by an earlier run would break the check that nothing is written early, and
    // could pass for a new one.
    std::filesystem::remove(out);
    {
        RenderFixture f(540, 960);
        f.camera->backgroundColor = kBlue;
        AddShape(f, ShapeKind::Circle, {0, 0}, {2, 2}, kRed);
        // Counts frames: the picture is due with the third Frame, so the file must still be
        // missing after two.
        f.renderer->ScheduleScreenshot(out, 3);
        bool reported = false;
        auto conn =
            f.renderer->OnScreenshot.Subscribe([&](const std::filesystem::path&, bool ok) { reported = ok; });
        f.Frame();
        f.Frame();
        EXPECT_FALSE(std::filesystem::exists(out)) << "taken after the asked frame, not before";
        f.Frame();
        EXPECT_TRUE(reported);
    }
    SDL_Surface* png = IMG_Load(out.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // Gives a known layout of one 32-bit word per pixel, so that masking off the alpha leaves
    // 0xRRGGBB. It is a second surface and is freed apart from the loaded one.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 540);
    EXPECT_EQ(argb->h, 960);
    auto at = [&](int x, int y) {
        // The pitch is in bytes, and dividing it by 4 gives the row length in pixels, including
        // any padding.
        return static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFFu;
    };
    EXPECT_EQ(at(270, 480), 0xE03030u);
    EXPECT_EQ(at(5, 5), 0x3050E0u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    std::filesystem::remove(out);
}

TEST(RenderShapes, BadPictureSizeAndUnwritableScreenshotAreReported)
{
    LogCapture cap;
    DisplayOptions o;
    o.headless = true;
    o.width = 0;
    EXPECT_EQ(Display::Create(o), nullptr);
    // Only the width was set, so the message shows it next to the default height of 960.
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "0x960"));

    o.width = 64;
    o.height = 64;
    auto d = Display::Create(o);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "/nonexistent-dir/shot.png"));
}

TEST(RenderShapes, RenderersMadeBeforeTheModuleAreDrawnToo)
{
    DisplayOptions o;
    o.width = o.height = 100;
    o.headless = true;
    // Declared before the engine so that it is destroyed after it: the renderer module holds on to
    // this display by reference.
    auto display = Display::Create(o);
    Engine engine;
    GameObject& cam = engine.CreateObject("cam");
    cam.AddComponent<Camera>().backgroundColor = Color::Black();
    GameObject& ball = engine.CreateObject("ball");
    ball.AddComponent<ShapeRenderer>().SetColor(kRed);
    // Added last on purpose: the renderer has to find the camera and the shape that already exist,
    // as neither will be created again.
    Renderer& renderer = engine.AddModule<Renderer>(engine, *display);
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer.stats().drawn, 1);
    // The camera is found although this test gives its object no tag.
    EXPECT_EQ(renderer.MainCamera(), cam.GetComponent<Camera>());
}
