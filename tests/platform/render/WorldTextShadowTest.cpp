// A world text's shadow: a darker copy under the text, only when asked for.
#include "support/RenderFixture.h"

#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::RenderFixture;

namespace {
/// Pixels of the picture clearly darker than the grey background.
int DarkPixels(const RenderFixture& f)
{
    int dark = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (f.Pixel(x, y).r < 0x60) ++dark;
    return dark;
}
} // namespace

TEST(WorldText, AShadowDrawsADarkCopyOffsetUnderTheText)
{
    int dark[2] = {0, 0};
    for (const bool shadow : {false, true}) {
        RenderFixture f(200, 200);
        f.camera->backgroundColor = Color::Hex(0x808080);
        auto& text = f.engine.CreateObject("Number").AddComponent<WorldText>();
        text.SetText("X8");
        text.fontSize = 3;
        text.SetColor(Color::White());
        if (shadow) {
            text.shadowColor = Color::Black();
            text.shadowOffset = {0.2f, -0.2f};
        }
        f.Frame();
        dark[shadow] = DarkPixels(f);
    }
    EXPECT_EQ(dark[0], 0) << "white text on grey has no dark pixel";
    EXPECT_GT(dark[1], 30) << "the shadow shows beside the strokes";
}
