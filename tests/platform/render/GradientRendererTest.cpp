// The shaded fills behind a level: a lit backdrop and a vignette over the whole view, or a box.
#include "support/RenderFixture.h"

#include "platform/render/GradientRenderer.h"
#include "platform/render/Material.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::RenderFixture;

namespace {
constexpr Color kGrey = Color::Hex(0x808080);
constexpr Color kSky = Color::Hex(0x3070C0);

GradientRenderer& Fill(GameObject& o, Color c, float top, float bottom, float side)
{
    auto& g = o.AddComponent<GradientRenderer>();
    g.SetColor(c);
    g.topShade = top;
    g.bottomShade = bottom;
    g.sideShade = side;
    g.middle = 0.5f;
    return g;
}
} // namespace

TEST(GradientRenderer, FillsTheWholeViewShadedTowardsItsEdgesWhereverTheCameraLooks)
{
    RenderFixture f(200, 200);
    f.camera->transform().SetPosition({300, -4000, -10}); // far from the renderer's own object
    GameObject& o = f.engine.CreateObject("Backdrop", &f.camera->gameObject());
    o.transform().SetLocalPosition({0, 0, 5});
    Fill(o, kSky, 0.2f, 0.6f, 0.3f).fillView = true;
    f.Frame();
    // Rows: top, middle, bottom; columns: left edge, middle.
    EXPECT_TRUE(f.PixelIs(100, 100, kSky)) << "the middle keeps the colour";
    EXPECT_TRUE(f.PixelIs(100, 0, TowardsOpaqueBlack(kSky, 0.2f), 6)) << "top";
    EXPECT_TRUE(f.PixelIs(100, 199, TowardsOpaqueBlack(kSky, 0.6f), 6)) << "bottom";
    EXPECT_TRUE(f.PixelIs(0, 100, TowardsOpaqueBlack(kSky, 0.3f), 6)) << "left";
    EXPECT_TRUE(f.PixelIs(199, 100, TowardsOpaqueBlack(kSky, 0.3f), 6)) << "right";
    // A corner is shaded by both: 1 − (1 − 0.6)(1 − 0.3).
    EXPECT_TRUE(f.PixelIs(199, 199, TowardsOpaqueBlack(kSky, 0.72f), 6)) << "bottom right";
}

TEST(GradientRenderer, ATransparentColourShadesWhatLiesUnderIt)
{
    RenderFixture f(200, 200);
    f.camera->backgroundColor = kGrey;
    GameObject& o = f.engine.CreateObject("Vignette", &f.camera->gameObject());
    o.transform().SetLocalPosition({0, 0, 5});
    Fill(o, Color::Clear(), 0, 0.5f, 0).fillView = true;
    f.Frame();
    EXPECT_TRUE(f.PixelIs(100, 50, kGrey)) << "no shade above the middle row";
    // Half-way to opaque black at the bottom: the grey under it halves.
    EXPECT_TRUE(f.PixelIs(100, 199, Color::Hex(0x404040), 6));
}

TEST(GradientRenderer, WithoutFillViewCoversItsOwnBoxOnly)
{
    RenderFixture f(200, 200); // 10 units across, 20 pixels each
    GameObject& o = f.engine.CreateObject("Box");
    o.transform().SetPosition({1, 0, 0});
    auto& g = Fill(o, kSky, 0, 0, 0);
    g.size = {4, 2};
    f.Frame();
    EXPECT_TRUE(f.PixelIs(120, 100, kSky)) << "the box's centre";
    EXPECT_TRUE(f.PixelIs(70, 100, Color::Black())) << "left of the box";
    EXPECT_TRUE(f.PixelIs(120, 130, Color::Black())) << "under the box";
}
