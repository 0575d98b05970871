/*
 * Draws one three-layer shape picture through a world renderer and through an interface image and
 * compares single pixels with the expected colours. The first test stays off the screen and checks
 * how a polygon is cut to a circle. The other two take the same picture from TestPicture, render a
 * frame and probe points listed as Sample rows. They differ in the tinted layer: the world
 * renderer's colour replaces it, while the interface image multiplies the picture's own colours.
 */
#include "support/RenderFixture.h"

#include "platform/render/ShapePicture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace bc;
using bc::test::RenderFixture;

namespace {

const Color kRed = Color::Hex(0xE03030), kGreen = Color::Hex(0x30C050), kBlue = Color::Hex(0x3050E0),
            kGrey = Color::Hex(0x808080);

// A ball-like picture: a body in the showing renderer's colour, a blue ring around the middle and a
// red band across the top, cut to the body.
std::shared_ptr<const ShapePicture> TestPicture()
{
    // Coordinates are fractions of the picture's box with the origin in the middle, so radius 0.5
    // touches the box's sides. Layers paint in the order added: the grey body must come first or
    // it would cover the ring and the band.
    auto p = std::make_shared<ShapePicture>();
    p->Circle({0, 0}, 0.5f, kGrey).Tinted();
    p->Ring({0, 0}, 0.15f, 0.25f, kBlue);
    p->PolygonInCircle({{-2, 0.35f}, {2, 0.35f}, {2, 2}, {-2, 2}}, {0, 0}, 0.5f, kRed);
    return p;
}

struct Sample {
    int x, y;
    Color expected;
    const char* what;
};

} // namespace

TEST(ShapePicture, PatternsAreCutToTheCircleAndMissesAddNothing)
{
    ShapePicture p;
    // The circle is centred at x = 0.2 with radius 0.5, so the cut band should run from 0.2 - 0.5
    // = -0.3 to 0.2 + 0.5 = 0.7, although the polygon itself spans -3 to 3.
    p.PolygonInCircle({{-3, -0.1f}, {3, -0.1f}, {3, 0.1f}, {-3, 0.1f}}, {0.2f, 0}, 0.5f, kRed);
    ASSERT_EQ(p.layers().size(), 1u);
    float left = 10, right = -10;
    for (const Vec2& q : p.layers()[0].points) {
        EXPECT_LE((q - Vec2{0.2f, 0}).Length(), 0.5f + 1e-4f) << q.x << "," << q.y;
        left = std::min(left, q.x);
        right = std::max(right, q.x);
    }
    EXPECT_NEAR(left, -0.3f, 0.02f) << "the band reaches the circle's edge";
    EXPECT_NEAR(right, 0.7f, 0.02f);
    EXPECT_NEAR(p.extent(), 0.7f, 0.02f);

    // The nearest corner, (1, 1), lies about 1.41 from the centre, well beyond the radius 0.5.
    p.PolygonInCircle({{1, 1}, {2, 1}, {2, 2}}, {0, 0}, 0.5f, kRed);
    EXPECT_EQ(p.layers().size(), 1u) << "a polygon outside the circle adds nothing";
}

// The world renderer: 80 px wide at the origin of a 20 px-per-unit picture, tinted green.
TEST(ShapePicture, WorldShapeDrawsLayersInOrderAndTintsOnlyTheTintedOnes)
{
    RenderFixture f;
    auto& shape = f.engine.CreateObject("ball").AddComponent<ShapeRenderer>();
    shape.kind = ShapeKind::Picture;
    shape.size = {4, 4};
    shape.SetPicture(TestPicture());
    shape.SetColor(kGreen);
    f.Frame();
    const Color bg = Color::Black();
    // One picture unit is 80 px and the centre is (100, 100). The ring therefore covers radii 12
    // to 20 px (x = 117 is 17 px out), the band starts 28 px above the centre, at y = 72, and the
    // body ends at 40 px, which leaves y = 57 outside.
    const Sample samples[] = {
        {100, 100, kGreen, "body in the ring's hole takes the renderer's colour"},
        {117, 100, kBlue, "ring between 0.15 and 0.25 of the box"},
        {100, 82, kBlue, "ring above the centre"},
        {135, 100, kGreen, "body outside the ring"},
        {100, 68, kRed, "band over the top of the body"},
        {100, 63, kRed, "band up to the body's edge"},
        {100, 57, bg, "the band stops at the body"},
        {143, 100, bg, "outside the body"},
    };
    for (const Sample& s : samples)
        EXPECT_TRUE(f.PixelIs(s.x, s.y, s.expected)) << s.what << " at " << s.x << "," << s.y;
}

TEST(ShapePicture, InterfaceImageShowsOwnColoursTimesTheImageColourAndFills)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIRect& rect = f.AddElement(canvas.gameObject(), {0, 0}, {120, 80});
    auto& image = rect.gameObject().AddComponent<UIImage>();
    image.SetSprite(Sprite::Of(TestPicture()));
    f.Frame();
    // The picture fills the centred 80 px square: centre (100, 100), radius 40.
    const Color bg = Color::Black();
    const Sample shown[] = {
        {100, 100, kGrey, "the tinted body shows its own colour in an interface"},
        {117, 100, kBlue, "ring"},
        {100, 67, kRed, "band"},
        {145, 100, bg, "the square keeps the picture round in a wide rectangle"},
    };
    for (const Sample& s : shown)
        EXPECT_TRUE(f.PixelIs(s.x, s.y, s.expected)) << s.what << " at " << s.x << "," << s.y;

    image.SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    image.SetFillMethod(ImageFillMethod::Horizontal);
    image.SetFillAmount(0.5f); // the rectangle's left half: x 40..100
    f.Frame();
    // Red, green and blue are halved, alpha stays 1. The filled half still follows the 120 px
    // rectangle, not the 80 px picture square.
    const Color halfGrey{0.5f * kGrey.r, 0.5f * kGrey.g, 0.5f * kGrey.b, 1};
    EXPECT_TRUE(f.PixelIs(75, 100, halfGrey));
    EXPECT_TRUE(f.PixelIs(80, 120, halfGrey));
    EXPECT_TRUE(f.PixelIs(120, 100, bg)) << "the right half is not filled";
    EXPECT_TRUE(f.PixelIs(95, 67, Color{0.5f * kRed.r, 0.5f * kRed.g, 0.5f * kRed.b, 1}));
}
