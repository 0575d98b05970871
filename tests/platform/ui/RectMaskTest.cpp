#include "support/RenderFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::RenderFixture;

namespace {

const Color kRed = Color::Hex(0xE03030), kBlue = Color::Hex(0x3050E0);

UIImage& Paint(RenderFixture& f, GameObject& parent, Vec2 pos, Vec2 size, Color c)
{
    UIRect& r = f.AddElement(parent, pos, size);
    auto& img = r.gameObject().AddComponent<UIImage>();
    img.SetColor(c);
    return img;
}

bool Hits(RenderFixture& f, Vec2 screen, const GameObject& o)
{
    for (const UIHit& hit : f.renderer->RaycastUI(screen))
        if (hit.object == &o) return true;
    return false;
}

} // namespace

// The default picture is 200×200: the canvas centre is pixel (100, 100), y up in canvas units.
TEST(RectMask, ClipsDrawingAndTouchesToItsRectangleAndNests)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    // A 100×100 window over a 180-wide strip: only the middle of the strip shows.
    UIRect& window = f.AddElement(canvas.gameObject(), {0, 0}, {100, 100});
    window.gameObject().AddComponent<RectMask>();
    UIImage& strip = Paint(f, window.gameObject(), {0, 0}, {180, 40}, kBlue);
    // A mask inside it, shifted right: the inner picture is cut by both.
    UIRect& inner = f.AddElement(window.gameObject(), {40, 30}, {60, 20});
    inner.gameObject().AddComponent<RectMask>();
    Paint(f, inner.gameObject(), {0, 0}, {200, 200}, kRed);
    f.Frame();

    EXPECT_TRUE(f.PixelIs(100, 100, kBlue));
    EXPECT_TRUE(f.PixelIs(140, 100, kBlue));
    EXPECT_TRUE(f.PixelIs(160, 100, Color::Black())) << "the strip goes on past the window, unseen";
    EXPECT_TRUE(f.PixelIs(20, 100, Color::Black()));
    EXPECT_TRUE(f.PixelIs(140, 70, kRed)) << "inside both masks";
    EXPECT_TRUE(f.PixelIs(110, 70, kRed));
    EXPECT_TRUE(f.PixelIs(90, 70, Color::Black())) << "left of the inner mask";
    EXPECT_TRUE(f.PixelIs(160, 70, Color::Black())) << "inside the inner mask, outside the outer one";

    EXPECT_TRUE(Hits(f, {120, 100}, strip.gameObject()));
    EXPECT_FALSE(Hits(f, {170, 100}, strip.gameObject())) << "a touch on the hidden part";

    // Without the mask the strip shows in full.
    window.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    f.Frame();
    EXPECT_TRUE(f.PixelIs(170, 100, kBlue));
}

TEST(RectMask, WhatLiesWhollyOutsideIsNotDrawnAtAll)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIRect& window = f.AddElement(canvas.gameObject(), {0, 0}, {100, 100});
    window.gameObject().AddComponent<RectMask>();
    Paint(f, window.gameObject(), {0, 0}, {50, 50}, kBlue);
    f.Frame();
    const auto drawn = f.renderer->stats().device.polygons;
    // A long column of rows below the window, as a board's rows before they slide in.
    for (int i = 1; i <= 40; ++i)
        Paint(f, window.gameObject(), {0, -110.0f * float(i)}, {90, 50}, kRed);
    f.Frame();
    EXPECT_EQ(f.renderer->stats().device.polygons, drawn);
}
