/*
 * Checks text drawing at two levels. Some tests render a frame through RenderFixture and count
 * bright or coin-coloured pixels in the picture; others call TextRenderer or the rich text parser
 * directly and look at the runs, positions and counters they return. Pixels, layouts and counters
 * are read after Frame(), because drawing is what fills them. The caching tests compare the
 * running count of rasterised texts before and after a step, so the order of the calls within them
 * matters.
 */
#include "support/RenderFixture.h"

#include "platform/detail/RichText.h"
#include "platform/detail/TextRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>

using namespace bc;
using bc::test::RenderFixture;

namespace {
// The colour here and the one IsCoin looks for must stay equal: FFCC00 is 255, 204, 0. The tag
// also mixes a quoted name, bare values and a space before the bracket, which the parser has to
// accept.
const char* kCoin = "<sprite=\"coin\" index=0 color=FFCC00 >";
const char* kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"; // shalom

UIText& AddText(RenderFixture& f, Canvas& canvas, const std::string& text, Vec2 size, TextAlignment align)
{
    UIRect& r = f.AddElement(canvas.gameObject(), {0, 0}, size, "text");
    auto& t = r.gameObject().AddComponent<UIText>();
    t.SetText(text);
    t.SetFontSize(40);
    t.SetAlignment(align);
    return t;
}

bool IsWhiteish(SDL_Color c)
{
    // Antialiased glyph edges that fall to 200 or below are not counted, so the ink totals are a
    // low estimate. The coin's blue channel is 0, so a coin pixel can't pass for a digit.
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool IsCoin(SDL_Color c)
{
    return RenderFixture::Near(c, {0xFF, 0xCC, 0x00, 255}, 6);
}
} // namespace

TEST(TextRender, TextDrawsGlyphPixelsOnlyInsideItsBox)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    AddText(f, canvas, "HELLO", {180, 60}, TextAlignment::MiddleCenter); // box x 10..190, y 70..130
    f.Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            // The bounds are half open, matching a box that covers pixels 10 to 189 across and 70
            // to 129 down.
            if (!IsWhiteish(f.Pixel(x, y))) continue;
            (x >= 10 && x < 190 && y >= 70 && y < 130 ? inside : outside)++;
        }
    EXPECT_GT(inside, 300) << "glyph pixels drawn";
    EXPECT_EQ(outside, 0);
    // Centred: about as much ink left of the middle as right of it.
    int left = 0, right = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 10; x < 190; ++x)
            if (IsWhiteish(f.Pixel(x, y))) (x < 100 ? left : right)++;
    // Passes when the left half holds between 35% and 65% of the ink; the letters differ in
    // weight, so an even split can't be expected.
    EXPECT_NEAR(double(left) / double(left + right), 0.5, 0.15);
}

TEST(TextRender, MoneyTagDrawsAnInlineCoinRightOfTheAmount)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    AddText(f, canvas, std::string("120") + kCoin, {190, 60}, TextAlignment::MiddleLeft);
    f.Frame();
    // The start values lie outside the 200-pixel picture. With no coin drawn, firstCoin stays 1000
    // and the distance check below fails as well as the pixel count.
    int lastDigit = -1, firstCoin = 1000, coinPixels = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 0; x < 200; ++x) {
            const SDL_Color c = f.Pixel(x, y);
            if (IsWhiteish(c)) lastDigit = std::max(lastDigit, x);
            if (IsCoin(c)) {
                firstCoin = std::min(firstCoin, x);
                ++coinPixels;
            }
        }
    ASSERT_GT(lastDigit, 0);
    EXPECT_GT(coinPixels, 200) << "a coin of the tag's colour";
    EXPECT_GT(firstCoin, lastDigit) << "the coin follows the digits";
    EXPECT_LT(firstCoin - lastDigit, 20) << "inline, right after them";
    // The tag itself is not written out.
    const TextLayout& layout = canvas.gameObject().children().front()->GetComponent<UIText>()->layout();
    // These size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].items.size(), 2u);
    EXPECT_EQ(layout.lines[0].items[0].text, "120");
    EXPECT_TRUE(layout.lines[0].items[1].isSprite);
}

TEST(TextRender, UnchangedTextIsNotRasterisedAgain)
{
    RenderFixture f;
    Canvas& canvas = f.AddCanvas();
    UIText& t = AddText(f, canvas, "Level 12", {180, 60}, TextAlignment::MiddleCenter);
    GameObject& w = f.engine.CreateObject("gate");
    auto& gate = w.AddComponent<WorldText>();
    gate.SetText("X3");
    f.Frame();
    // The counter is cumulative, so later checks compare against this value. It is at least 2: one
    // for the label on the canvas and one for the world text.
    const uint64_t first = f.renderer->text().stats().rasterised;
    EXPECT_GE(first, 2u);
    for (int i = 0; i < 5; ++i)
        f.Frame();
    EXPECT_EQ(f.renderer->text().stats().rasterised, first);

    t.SetText("Level 13");
    f.Frame();
    // Exactly one more: the new label is a single piece, and the unchanged world text adds
    // nothing.
    EXPECT_EQ(f.renderer->text().stats().rasterised, first + 1);
    t.SetText("Level 12"); // back to a cached text
    f.Frame();
    EXPECT_EQ(f.renderer->text().stats().rasterised, first + 1);
}

TEST(TextRender, CacheForgetsTheLeastRecentlyUsedText)
{
    // Room for two texts, so the third distinct one must push another out.
    TextRenderer tr(2);
    ASSERT_TRUE(tr.available());
    auto a = tr.Rasterise(TextRun{"a"}, 20);
    (void)tr.Rasterise(TextRun{"b"}, 20);
    (void)tr.Rasterise(TextRun{"a"}, 20); // a is now the most recent
    (void)tr.Rasterise(TextRun{"c"}, 20); // evicts b
    EXPECT_EQ(tr.stats().cached, 2u);
    // "a" has to be asked for before "b". At this point "a" is the older of the two entries, so
    // bringing "b" back first would evict it and the hit could not be shown.
    const uint64_t before = tr.stats().rasterised;
    (void)tr.Rasterise(TextRun{"a"}, 20);
    EXPECT_EQ(tr.stats().rasterised, before);
    (void)tr.Rasterise(TextRun{"b"}, 20);
    EXPECT_EQ(tr.stats().rasterised, before + 1);
    // An empty run yields a null bitmap, so callers must test the pointer before using it.
    EXPECT_EQ(tr.Rasterise(TextRun{""}, 20), nullptr);
}

TEST(TextRender, RightToLeftPlacesRunsFromTheRight)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    // Returns the left edge of the piece with this text, with "coin" standing for an inline
    // sprite. The -1 for a missing piece is what the ASSERT_GE checks below catch.
    auto xOf = [](const TextLayoutLine& line, const std::string& text) {
        for (const auto& item : line.items)
            if (item.text == text || (text == "coin" && item.isSprite)) return item.x;
        return -1.0f;
    };
    struct Case {
        std::string text;
        bool rtl;
        std::string leftRun, rightRun;
    };
    // The same logical text is laid out in both directions. For "100" and a coin, left to right
    // gives 100 then coin, and right to left gives coin then 100.
    const Case cases[] = {
        {std::string("abc ") + kHebrew, false, "abc ", kHebrew},
        {std::string("abc ") + kHebrew, true, std::string(" ") + kHebrew,
         "abc"}, // the space sides with the paragraph
        {std::string("100") + kCoin, false, "100", "coin"},
        {std::string("100") + kCoin, true, "coin", "100"},
    };
    for (const Case& c : cases) {
        const TextLayout layout = tr.Layout(c.text, 24, FontStyle::Normal, c.rtl);
        ASSERT_EQ(layout.lines.size(), 1u) << c.text;
        const float l = xOf(layout.lines[0], c.leftRun), r = xOf(layout.lines[0], c.rightRun);
        ASSERT_GE(l, 0) << c.text << " has " << c.leftRun;
        ASSERT_GE(r, 0) << c.text << " has " << c.rightRun;
        EXPECT_LT(l, r) << c.text << (c.rtl ? " (rtl)" : " (ltr)");
    }
    // A left-to-right run keeps its word order inside a right-to-left paragraph.
    const TextLayout latin = tr.Layout("one two", 24, FontStyle::Normal, true);
    ASSERT_EQ(latin.lines[0].items.size(), 1u);
    EXPECT_EQ(latin.lines[0].items[0].text, "one two");
}

TEST(TextRender, WordsWrapAtTheWidthAndLineBreaksAreKept)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    const TextLayout wrapped = tr.Layout("the quick brown fox jumps", 24, FontStyle::Normal, false, 120);
    EXPECT_GE(wrapped.lines.size(), 3u);
    // One pixel over the wrap width of 120 is tolerated.
    for (const auto& line : wrapped.lines)
        EXPECT_LE(line.width, 121) << line.items.front().text;
    EXPECT_EQ(wrapped.lines[1].items.front().text.front(), 'b')
        << "no space left at the start of a wrapped line";
    // No wrap width is passed here, so the newline alone makes the second line.
    const TextLayout breaks = tr.Layout("a\nb", 24);
    EXPECT_EQ(breaks.lines.size(), 2u);
    EXPECT_FLOAT_EQ(breaks.height, 2 * breaks.lineHeight);
}

TEST(TextRender, SpriteTagsAreParsedOrLeftAsText)
{
    auto tokens = ParseRichText(std::string("12") + kCoin);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].text, "12");
    EXPECT_EQ(tokens[1].kind, RichToken::Kind::Sprite);
    EXPECT_EQ(tokens[1].spriteName, "coin");
    EXPECT_EQ(tokens[1].spriteIndex, 0);
    EXPECT_EQ(tokens[1].spriteColor, Color::Hex(0xFFCC00));

    // The other accepted spelling: a name attribute and a colour with a hash and eight digits. The
    // last two digits are alpha, 0x80 = 128, or about 0.502.
    tokens = ParseRichText("<sprite name=\"star\" color=#00FF0080>");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].spriteName, "star");
    EXPECT_NEAR(tokens[0].spriteColor.a, 128 / 255.0f, 1e-4);

    // A bad index, an unclosed tag, another kind of tag and a plain less-than sign must all come
    // through without a sprite token.
    for (const char* literal : {"<sprite=\"coin\" index=x>", "a <sprite", "<b>bold</b>", "x < y"}) {
        tokens = ParseRichText(literal);
        for (const RichToken& t : tokens)
            EXPECT_NE(t.kind, RichToken::Kind::Sprite) << literal;
    }
    EXPECT_EQ(WordStrength(kHebrew), TextStrength::RightToLeft);
    EXPECT_EQ(WordStrength("42"), TextStrength::LeftToRight);
    EXPECT_EQ(WordStrength("!?"), TextStrength::Neutral);
}

TEST(TextRender, WorldTextIsDrawnAroundItsPosition)
{
    RenderFixture f;
    GameObject& o = f.engine.CreateObject("label");
    // The fixture shows 20 pixels per world unit with y up: 100 - 3 * 20 = 40 on both axes.
    o.transform().SetPosition({-3, 3, 0}); // pixel (40, 40)
    auto& t = o.AddComponent<WorldText>();
    t.SetText("X3");
    t.fontSize = 1.5f;
    t.SetColor(Color::White());
    f.Frame();
    int near = 0, far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (IsWhiteish(f.Pixel(x, y))) (std::abs(x - 40) < 30 && std::abs(y - 40) < 20 ? near : far)++;
    EXPECT_GT(near, 60);
    EXPECT_EQ(far, 0);
}
