/*
 * Checks that text in the interface languages is split into runs, given a face that has its
 * glyphs, shaped, wrapped and shrunk to its box. Sentences in ten scripts or languages feed the
 * coverage, canvas and measuring tests. Most checks compare two results of the same renderer, such
 * as measured against drawn layouts or one pixel size against the next, so they don't depend on
 * exact glyph widths. FitScene adds a canvas for tests that need a real frame; there the layout is
 * read after Frame(). The exact strings and run splits do depend on the set of installed faces.
 */
#include "support/RenderFixture.h"

#include "platform/detail/RichText.h"
#include "platform/detail/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace bc;
using bc::test::RenderFixture;

namespace {

// One sentence with the direction it has to be laid out in; the tests pass rightToLeft on and
// don't work it out from the text.
struct Sample {
    const char* name;
    std::string text;
    bool rightToLeft;
    Script script; // of its letters
};

// A sentence in every script the interface languages need.
const std::vector<Sample>& Samples()
{
    // Built once on first use and kept for the whole run, so references to its entries stay valid.
    // The number of entries also sets the picture height in the canvas test.
    static const std::vector<Sample> samples = {
        {"Latin with accents", "Déjà vu : garçon, élève, où ! Größe Straße, ¡Año! Ações, più", false,
         Script::Latin},
        {"Cyrillic", "Съешь же ещё этих мягких французских булок", false, Script::Cyrillic},
        {"Greek", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία", false, Script::Greek},
        {"Arabic", "اكتمل المستوى! اجمع العملات", true, Script::Arabic},
        {"Hebrew", "השלב הושלם! אסוף מטבעות", true, Script::Hebrew},
        {"Thai", "ผ่านด่านแล้ว! ยินดีต้อนรับ น้ำ", false, Script::Thai},
        {"Japanese kana and kanji", "レベルクリア！次のレベルへ進む。コインを集めよう", false,
         Script::Katakana},
        {"Korean hangul", "레벨 완료! 코인을 모으세요", false, Script::Hangul},
        {"Simplified Chinese", "关卡完成！收集金币，继续前进", false, Script::Han},
        {"Traditional Chinese", "關卡完成！收集金幣，繼續前進", false, Script::Han},
    };
    return samples;
}

std::vector<uint32_t> Codepoints(std::string_view s)
{
    std::vector<uint32_t> out;
    // NextCodepoint moves i past the character it reads, which is why the loop has no step of its
    // own.
    for (size_t i = 0; i < s.size();)
        out.push_back(NextCodepoint(s, i));
    return out;
}

// Every drawn character has its glyph in the face that drew it.
void ExpectCovered(TextRenderer& tr, const TextLayout& layout, FontStyle style, const std::string& what)
{
    // Looks the font up at the layout's own pixel size, which best fit may have made smaller than
    // the size asked for. The ASSERT leaves this helper only; the calling test goes on.
    for (const TextLayoutLine& line : layout.lines)
        for (const TextLayoutItem& item : line.items) {
            if (item.isSprite) continue;
            TTF_Font* font = tr.fonts().Get(layout.pixelSize, style, item.face);
            ASSERT_NE(font, nullptr) << what;
            for (uint32_t cp : Codepoints(item.text))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << what << ": U+" << std::hex << cp << " has no glyph in "
                    << tr.fonts().faces()[item.face].family;
        }
}

std::multiset<uint32_t> Letters(std::string_view s)
{
    // A multiset ignores order but keeps repeats. That suits right-to-left lines, whose pieces are
    // stored by position and not in reading order, while a lost or doubled letter still shows.
    // Plain spaces are left out because pieces made only of spaces are not drawn.
    std::multiset<uint32_t> out;
    for (uint32_t cp : Codepoints(s))
        if (cp != ' ') out.insert(cp);
    return out;
}

std::string LineText(const TextLayoutLine& line)
{
    // Joins the pieces in stored order, which is the reading order for the left-to-right texts it
    // is used on. Sprites carry no letters to compare.
    std::string s;
    for (const TextLayoutItem& item : line.items)
        s += item.text;
    return s;
}

int Ink(const Bitmap& b)
{
    // Counts pixels more than half opaque. It reads 32-bit pixels with alpha in the top byte, and
    // steps rows by pitch because a surface row may be longer than its width.
    int n = 0;
    const SDL_Surface* s = b.surface();
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            n += (row[x] >> 24) > 128;
    }
    return n;
}

} // namespace

TEST(TextScripts, EveryInterfaceScriptIsDrawnByAFaceThatHasItsGlyphs)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    // Stops at once when a face is absent; otherwise the scripts it serves would fail further down
    // with less telling messages.
    ASSERT_EQ(tr.fonts().faces().size(), 4u)
        << "DejaVu Sans, WenQuanYi Micro Hei, Noto Sans Thai UI and Noto "
           "Sans Arabic UI (scripts/setup-deps installs them)";
    for (const Sample& s : Samples())
        for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
            const std::string what = std::string(s.name) + (style == FontStyle::Bold ? " (bold)" : "");
            const TextLayout layout = tr.Layout(s.text, 32, style, s.rightToLeft);
            ASSERT_EQ(layout.lines.size(), 1u) << what;
            ExpectCovered(tr, layout, style, what);
            // Every letter is drawn, with ink.
            std::string drawn;
            for (const TextLayoutItem& item : layout.lines[0].items) {
                ASSERT_TRUE(item.bitmap) << what;
                // The threshold is low because a piece may be very short, yet an empty bitmap
                // still fails.
                EXPECT_GT(Ink(*item.bitmap), 10) << what << ": " << item.text;
                drawn += item.text;
            }
            EXPECT_EQ(Letters(drawn), Letters(s.text)) << what << ": every character is in a drawn piece";
            // The runs carry their letters' script, for HarfBuzz.
            bool scriptSeen = false;
            // One matching run is enough, since a sentence may split into several. The scripts are
            // compared with SameShapingScript and not for equality, because a Japanese run may
            // carry a different script value than the Katakana named in the sample.
            for (const TextRun& run : tr.SplitRuns(s.text, 32, style, s.rightToLeft))
                scriptSeen = scriptSeen || SameShapingScript(run.script, s.script);
            EXPECT_TRUE(scriptSeen) << what;
        }
}

TEST(TextScripts, EachScriptDrawsInkThroughTheCanvas)
{
    const int rows = int(Samples().size());
    // A band 50 pixels high for each sample: ten samples give a picture of 520 by 500.
    RenderFixture f(520, 50 * rows);
    Canvas& canvas = f.AddCanvas();
    for (int i = 0; i < rows; ++i) {
        const Sample& s = Samples()[size_t(i)];
        // Canvas y points up from the centre, while the bands are counted from the top. With ten
        // rows, row 0 sits at 250 - 25 = 225, which is pixel row 25, and row 9 at -225, which is
        // pixel row 475.
        UIRect& r =
            f.AddElement(canvas.gameObject(), {0, 25.0f * float(rows) - 25 - 50 * float(i)}, {500, 46});
        auto& t = r.gameObject().AddComponent<UIText>();
        t.SetText(s.text);
        t.SetFontSize(24);
        t.SetIsRightToLeftText(s.rightToLeft);
        t.SetAlignment(s.rightToLeft ? TextAlignment::MiddleRight : TextAlignment::MiddleLeft);
    }
    f.Frame();
    for (int i = 0; i < rows; ++i) {
        int ink = 0;
        // Reads just this sample's band, so ink from a neighbour can't make up for a line that was
        // not drawn. The labels are 46 high, which leaves 2 pixels free above and below.
        for (int y = 50 * i; y < 50 * i + 50; ++y)
            for (int x = 0; x < 520; ++x)
                ink += f.Pixel(x, y).g > 128;
        EXPECT_GT(ink, 150) << Samples()[size_t(i)].name;
    }
}

TEST(TextScripts, ArabicAndThaiAreShapedForTheirScript)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    // Arabic letters join, and Thai's sara am splits around the tone mark, only when HarfBuzz is told
    // the script: the shaped picture differs from the one shaped with no script.
    const struct {
        const char* text;
        bool rtl;
        Script script;
    } cases[] = {{"العملات", true, Script::Arabic}, {"น้ำ", false, Script::Thai}};
    for (const auto& c : cases) {
        const std::vector<TextRun> runs = tr.SplitRuns(c.text, 40, FontStyle::Normal, c.rtl);
        // A single run is needed so that one bitmap holds the whole word.
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].script, c.script) << c.text;
        EXPECT_EQ(runs[0].rightToLeft, c.rtl) << c.text;
        // The copy differs from the original in its script alone, so a difference in the pictures
        // can come from nothing else. It also shows that the cache tells the two runs apart: were
        // the script left out of the lookup, the second call would return the first picture.
        TextRun plain = runs[0];
        plain.script = Script::Common;
        auto shaped = tr.Rasterise(runs[0], 40);
        auto unshaped = tr.Rasterise(plain, 40);
        ASSERT_TRUE(shaped && unshaped);
        // Sizes are compared first. When they differ the pictures differ too, and the loop is
        // skipped, as comparing rows of unequal bitmaps could read past the smaller one.
        bool differs = shaped->width() != unshaped->width() || shaped->height() != unshaped->height();
        // Compares row by row, four bytes per pixel, so padding at the end of a row plays no part.
        for (int y = 0; !differs && y < shaped->height(); ++y)
            differs =
                std::memcmp(
                    static_cast<const uint8_t*>(shaped->surface()->pixels) + y * shaped->surface()->pitch,
                    static_cast<const uint8_t*>(unshaped->surface()->pixels) + y * unshaped->surface()->pitch,
                    size_t(shaped->width()) * 4) != 0;
        EXPECT_TRUE(differs) << c.text;
    }
}

TEST(TextScripts, MixedLinesTakeAFacePerRun)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    // The two lists run in parallel: scripts[i] belongs to runs[i], and both follow the logical
    // order of the text.
    struct Case {
        std::string text;
        std::vector<std::string> runs; // as split
        std::vector<Script> scripts;
    };
    // A space or digit joins the run before it. In "12レベル" nothing comes before the digits, so
    // they form a run of their own with the Common script; after 第 they stay in its run, and so
    // does the kana that follows.
    const Case cases[] = {
        {"Level 5 ผ่านด่าน", {"Level 5 ", "ผ่านด่าน"}, {Script::Latin, Script::Thai}},
        {"12レベル", {"12", "レベル"}, {Script::Common, Script::Katakana}},
        {"第12レベル", {"第12レベル"}, {Script::Han}}, // digits stay with the face they follow
        {"Coins: 120 コイン", {"Coins: 120 ", "コイン"}, {Script::Latin, Script::Katakana}},
        {"Уровень 3 Level", {"Уровень 3 ", "Level"}, {Script::Cyrillic, Script::Latin}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = tr.SplitRuns(c.text, 30);
        // Has to stop here on a mismatch, as the loop indexes the expected lists by the number of
        // actual runs.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i]) << c.text;
            EXPECT_EQ(runs[i].script, c.scripts[i]) << c.text << " run " << i;
        }
        const TextLayout layout = tr.Layout(c.text, 30);
        ExpectCovered(tr, layout, FontStyle::Normal, c.text);
    }
    // Latin and Thai: two faces on one line, one baseline.
    const TextLayout mixed = tr.Layout("Level 5 ผ่านด่าน", 30);
    ASSERT_EQ(mixed.lines.size(), 1u);
    std::set<int> faces;
    for (const TextLayoutItem& item : mixed.lines[0].items)
        faces.insert(item.face);
    EXPECT_EQ(faces.size(), 2u);
    ASSERT_EQ(mixed.lines[0].items.size(), 2u);
    const TextLayoutItem &latin = mixed.lines[0].items[0], &thai = mixed.lines[0].items[1];
    EXPECT_LT(latin.x, thai.x);
    // An item's y is its top edge, so adding the ascent of its face gives the baseline. Faces with
    // different ascents need different y values for the letters to stand on one line.
    EXPECT_NEAR(latin.y + TTF_FontAscent(tr.fonts().Get(30, FontStyle::Normal, latin.face)),
                thai.y + TTF_FontAscent(tr.fonts().Get(30, FontStyle::Normal, thai.face)), 0.01f);
    // The taller face sets the line height.
    EXPECT_GT(mixed.lineHeight, tr.Layout("Level 5", 30).lineHeight);
}

TEST(TextScripts, LinesBreakBetweenIdeographsAndAtZeroWidthSpaces)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    const int px = 24;
    // Japanese without spaces wraps between characters, never before a closing mark or small kana.
    const std::string japanese = "レベルクリア！次のレベルへ進もう。ちょっと待って、コインを集めよう";
    // Room for six characters and 2 pixels more. The seventh is a closing mark that does not fit
    // and may not start a line, so the character before it has to move down with it.
    const float wrap = float(tr.Measure("レベルクリア", px)) + 2;
    const TextLayout ja = tr.Layout(japanese, px, FontStyle::Normal, false, wrap);
    // The text has 33 characters and about six fit on a line, so four is a loose lower bound that
    // leaves room for the moved characters.
    EXPECT_GE(ja.lines.size(), 4u);
    std::string joined;
    for (const TextLayoutLine& line : ja.lines) {
        EXPECT_LE(line.width, wrap + 0.5f) << LineText(line);
        const std::string text = LineText(line);
        joined += text;
        // rfind with position 0 looks at the start of the text alone, so a result of 0 means that
        // the line begins with this mark.
        for (const char* noStart : {"！", "。", "、", "ょ", "っ"})
            EXPECT_NE(text.rfind(noStart, 0), 0u) << "line starts with " << noStart;
    }
    EXPECT_EQ(joined, japanese) << "nothing lost or reordered";

    // Chinese too.
    const TextLayout zh =
        tr.Layout("关卡完成收集金币继续前进", px, FontStyle::Normal, false, float(px) * 4.5f);
    // Twelve ideographs with room for four and a half on a line: four on each of three lines.
    EXPECT_GE(zh.lines.size(), 3u);

    // Thai has no spaces between words: it breaks at zero-width spaces, which are not drawn.
    const std::string zw = "\u200B";
    const std::vector<std::string> words = {"ผ่านด่าน", "แล้ว", "ยินดี", "ต้อนรับ"};
    std::string thai;
    // The separator goes between words and not before the first, so the text starts with a visible
    // letter.
    for (const std::string& w : words)
        thai += (thai.empty() ? "" : zw) + w;
    // The first word just fits, so the text has to break at a zero-width space soon after it.
    const TextLayout th = tr.Layout(thai, px, FontStyle::Normal, false, float(tr.Measure("ผ่านด่าน", px)) + 2);
    ASSERT_GE(th.lines.size(), 2u);
    std::string thaiJoined;
    for (const TextLayoutLine& line : th.lines) {
        const std::string text = LineText(line);
        EXPECT_EQ(text.find(zw), std::string::npos);
        thaiJoined += text;
        // Each line holds whole words.
        std::string rest = text;
        // One pass is enough because a line keeps the words in list order. A line holding the
        // second and third words loses the second, then the third, and ends empty; a word cut in
        // two would leave letters behind.
        for (const std::string& w : words)
            if (rest.rfind(w, 0) == 0) rest.erase(0, w.size());
        EXPECT_TRUE(rest.empty()) << text;
    }
    // The words join up again without the separators: a break uses up no letters, and the
    // separators that fall inside a line are dropped as well.
    EXPECT_EQ(thaiJoined, words[0] + words[1] + words[2] + words[3]);
    // Without them it is one word and stays on one line.
    EXPECT_EQ(tr.Layout("ผ่านด่านแล้วยินดีต้อนรับ", px, FontStyle::Normal, false, 40).lines.size(), 1u);

    // A Latin word is never cut, even when wider than the line; next to an ideograph it may move on.
    const TextLayout latin = tr.Layout("Extraordinarily 日本", px, FontStyle::Normal, false, 60);
    // The first word is wider than 60 and still stays whole; the space at the break belongs to
    // neither line.
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(LineText(latin.lines[0]), "Extraordinarily");
    // The width takes the word and one ideograph, but not the second. The line is filled as far as
    // it can go, so the break falls between the ideographs although one before the first is
    // allowed too.
    const TextLayout glued =
        tr.Layout("Level日本", px, FontStyle::Normal, false, float(tr.Measure("Level日", px)) + 1);
    ASSERT_EQ(glued.lines.size(), 2u);
    EXPECT_EQ(LineText(glued.lines[0]), "Level日");
}

TEST(TextScripts, BreakOpportunitiesFollowTheLineBreakingRules)
{
    struct Case {
        const char* before;
        const char* after;
        bool canBreak;
    };
    // The answer depends on the order of the pair: 日 then 「 may break, 「 then 日 may not, because
    // an opening bracket stays with what follows it. Thai and Hangul pairs give false, so those
    // texts break at spaces or zero-width spaces.
    const Case cases[] = {
        {"日", "本", true},  {"ル", "ク", true},  {"a", "日", true},   {"日", "a", true},
        {"a", "b", false},   {"本", "。", false}, {"本", "、", false}, {"ち", "ょ", false},
        {"ル", "ー", false}, {"「", "日", false}, {"日", "「", true},  {"」", "日", true},
        {"（", "日", false}, {"日", "）", false}, {"ก", "ข", false},   {"레", "벨", false},
        {"日", "！", false}, {"1", "日", true},
    };
    for (const Case& c : cases) {
        // Takes the first character of each string, so a case can hold just one on either side.
        const uint32_t a = Codepoints(c.before)[0], b = Codepoints(c.after)[0];
        EXPECT_EQ(CanBreakBetween(a, b), c.canBreak) << c.before << c.after;
    }
    // The money tag stays with its amount.
    const std::vector<RichToken> tokens = ParseRichText("120<sprite=\"coin\">");
    ASSERT_EQ(tokens.size(), 2u);
    // Keeps the wrapper from putting the coin at the start of a line with its number left on the
    // one above.
    EXPECT_FALSE(tokens[1].breakBefore);
}

namespace {
// A picture with one canvas and labels centred on it. The fixture is declared before the canvas
// because members are set up in that order and the canvas is made from it.
struct FitScene {
    RenderFixture f{420, 420};
    Canvas& canvas = f.AddCanvas();
    UIText& Add(const std::string& text, Vec2 size, float fontSize = 40)
    {
        UIRect& r = f.AddElement(canvas.gameObject(), {0, 0}, size, "label"); // centred: picture 210, 210
        auto& t = r.gameObject().AddComponent<UIText>();
        t.SetText(text);
        t.SetFontSize(fontSize);
        // The floor for shrinking. bestFit is not set here: the tests count on it being on by
        // default and switch it off where they need to.
        t.minSize = 18;
        return t;
    }
    // Ink outside the box centred in the picture.
    int InkOutside(Vec2 size)
    {
        int n = 0;
        for (int y = 0; y < 420; ++y)
            for (int x = 0; x < 420; ++x) {
                // Measures from pixel centres, hence the half. For a box 260 wide the inside runs
                // from x = 80 to x = 339, which is exactly 260 pixels.
                const bool inside =
                    std::abs(x + 0.5f - 210) < size.x / 2 && std::abs(y + 0.5f - 210) < size.y / 2;
                if (!inside && f.Pixel(x, y).g > 100) ++n;
            }
        return n;
    }
};
} // namespace

TEST(TextScripts, BestFitShrinksLongTextsIntoTheirBox)
{
    const Vec2 box{260, 160};
    const char* sentences[] = {
        "Bitte überprüfe deine Internetverbindung und versuche es später noch einmal",
        "Проверьте подключение к интернету и попробуйте ещё раз позже",
    };
    for (const char* sentence : sentences) {
        FitScene s;
        UIText& t = s.Add(sentence, box);
        s.f.Frame();
        const TextLayout& layout = t.layout();
        // Both bounds matter: the sentence can't fit at 40, so it must have shrunk, but not below
        // the minimum that Add sets.
        EXPECT_LT(layout.pixelSize, 40) << sentence;
        EXPECT_GE(layout.pixelSize, 18) << sentence;
        for (const TextLayoutLine& line : layout.lines)
            EXPECT_LE(line.width, box.x + 0.5f) << sentence;
        EXPECT_LE(layout.height, box.y + 0.5f) << sentence;
        EXPECT_EQ(s.InkOutside(box), 0) << sentence;
        // The largest size that fits: one pixel more does not.
        TextRenderer& tr = s.f.renderer->text();
        // Laid out without a fit, so the size stays as given. If the text still fitted at this
        // size, best fit would have stopped shrinking too early or skipped a size.
        const TextLayout bigger = tr.Layout(sentence, layout.pixelSize + 1, FontStyle::Normal, false, box.x);
        bool biggerFits = bigger.height <= box.y;
        for (const TextLayoutLine& line : bigger.lines)
            biggerFits = biggerFits && line.width <= box.x;
        EXPECT_FALSE(biggerFits) << sentence << " at " << layout.pixelSize + 1;

        // Without best fit the same text keeps its size and spills out of the box.
        FitScene plain;
        UIText& p = plain.Add(sentence, box);
        // The control case: it shows that the sentence really is too big at 40, so the clean
        // border above is the work of best fit and not of clipping.
        p.bestFit = false;
        plain.f.Frame();
        EXPECT_EQ(p.layout().pixelSize, 40);
        EXPECT_GT(plain.InkOutside(box), 0);
    }
    // A text that fits keeps its size; one too long for the minimum stops there.
    FitScene s;
    UIText& fits = s.Add("Play", box);
    // One long word has no place to break, so its width alone decides, and it is still wider than
    // 120 at the minimum size. The two labels overlap, which does no harm as only their sizes are
    // read.
    UIText& tooLong = s.Add("Donaudampfschifffahrtsgesellschaftskapitän", {120, 40});
    s.f.Frame();
    EXPECT_EQ(fits.layout().pixelSize, 40);
    EXPECT_EQ(tooLong.layout().pixelSize, 18);
}

TEST(TextScripts, AFittedTextIsNotLaidOutAgainEachFrame)
{
    FitScene s;
    UIText& t = s.Add("Проверьте подключение к интернету и попробуйте ещё раз позже", {260, 160});
    s.f.Frame();
    // A copy, taken by value, so that the frames drawn below can't change the numbers it is
    // compared with.
    const TextRenderer::Stats before = s.f.renderer->text().stats();
    const int size = t.layout().pixelSize;
    // Without shrinking there would be no fitted layout to keep, and the checks below would prove
    // nothing about it.
    ASSERT_LT(size, 40);
    for (int i = 0; i < 5; ++i)
        s.f.Frame();
    const TextRenderer::Stats& after = s.f.renderer->text().stats();
    EXPECT_EQ(after.rasterised, before.rasterised);
    // A layout rebuilt each frame from cached bitmaps would leave the rasterised count alone but
    // raise the hits, so both counters are needed.
    EXPECT_EQ(after.hits, before.hits) << "the layout is kept, not rebuilt from the cache";
    EXPECT_EQ(t.layout().pixelSize, size);
}

TEST(TextScripts, AMeasuredLayoutIsTheDrawnOneWithoutBitmaps)
{
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    for (const Sample& s : Samples())
        for (const float wrap : {0.0f, 150.0f}) {
            SCOPED_TRACE(testing::Message() << s.name << " wrap " << wrap);
            const TextFit fit{150, 90, 8};
            // Read before measuring, and the check follows before Layout is called, because Layout
            // does rasterise and would move the counter.
            const uint64_t rasterised = tr.stats().rasterised;
            const TextLayout measured =
                tr.MeasureLayout(s.text, 30, FontStyle::Normal, s.rightToLeft, wrap, fit);
            EXPECT_EQ(tr.stats().rasterised, rasterised) << "nothing rasterised";
            const TextLayout drawn = tr.Layout(s.text, 30, FontStyle::Normal, s.rightToLeft, wrap, fit);
            EXPECT_EQ(measured.pixelSize, drawn.pixelSize);
            EXPECT_EQ(measured.height, drawn.height);
            EXPECT_FLOAT_EQ(measured.width, drawn.width);
            ASSERT_EQ(measured.lines.size(), drawn.lines.size());
            for (size_t j = 0; j < drawn.lines.size(); ++j) {
                // The drawn line leaves out the pieces that are only spaces; the measured one keeps them.
                std::vector<const TextLayoutItem*> inked;
                for (const TextLayoutItem& item : measured.lines[j].items) {
                    EXPECT_EQ(item.bitmap, nullptr);
                    // Letters drops plain spaces, so a piece with nothing left in it is one that
                    // the drawn line leaves out.
                    if (Letters(item.text).size() > 0) inked.push_back(&item);
                }
                // The two lists must have equal length before they are walked with one index.
                ASSERT_EQ(inked.size(), drawn.lines[j].items.size());
                for (size_t k = 0; k < inked.size(); ++k) {
                    const TextLayoutItem &m = *inked[k], &d = drawn.lines[j].items[k];
                    EXPECT_EQ(m.text, d.text);
                    EXPECT_EQ(m.face, d.face);
                    EXPECT_FLOAT_EQ(m.x, d.x);
                    EXPECT_FLOAT_EQ(m.width, d.width) << d.text;
                }
            }
        }
}

TEST(TextScripts, MeasuringAFitTellsWhatDrawingWouldChooseAndWhatWouldFit)
{
    // minSize and bestFit go into the label; fits is the verdict expected for the smallest size
    // the label is allowed to use.
    struct Case {
        const char* text;
        Vec2 box;
        float minSize;
        bool bestFit;
        bool fits;
    };
    // The long German word appears twice to show that the verdict depends on the minimum: in the
    // same box it fails with a floor of 18 and passes with one of 4. The case with best fit off
    // has to fit at 40 or not at all.
    const Case cases[] = {
        {"Play", {260, 160}, 18, true, true},
        {"Проверьте подключение к интернету и попробуйте ещё раз позже", {260, 160}, 18, true, true},
        {"Donaudampfschifffahrtsgesellschaftskapitän", {120, 40}, 18, true, false},
        {"Donaudampfschifffahrtsgesellschaftskapitän", {120, 40}, 4, true, true},
        {"Проверьте подключение к интернету", {260, 160}, 18, false, false},
        {"インターネットに接続されていません。プレイを続けるには接続してください。",
         {200, 90},
         12,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.box.x << "x" << c.box.y);
        FitScene s;
        UIText& t = s.Add(c.text, c.box);
        // Replaces the 18 set by Add, and must come before the frame so that drawing and measuring
        // work with the same limits.
        t.minSize = c.minSize;
        t.bestFit = c.bestFit;
        s.f.Frame();
        const UIRect& rect = *t.gameObject().GetComponent<UIRect>();
        TextRenderer& tr = s.f.renderer->text();
        // Measured with the label's own rectangle and transform after the frame, so the answer can
        // be held against the layout that was just drawn.
        const UIText::Fit fit = t.MeasureFit(tr, rect.rect(), rect.localToScreen());
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.layout.pixelSize, t.layout().pixelSize) << "the size drawing chose";
        EXPECT_EQ(fit.layout.lines.size(), t.layout().lines.size());
        // The size asked for, not the one chosen; canvas units and pixels are equal in this scene,
        // so 40 stays 40.
        EXPECT_EQ(fit.pixelSize, 40);
        // With best fit off no shrinking is allowed, so the lower limit is the asked size itself.
        EXPECT_EQ(fit.minPixelSize, c.bestFit ? int(c.minSize) : 40);
        EXPECT_FLOAT_EQ(fit.boxWidth, c.box.x);
        EXPECT_FLOAT_EQ(fit.boxHeight, c.box.y);
        if (c.fits) {
            // Zero means that no smaller size has to be suggested, because the text fits within
            // its limits.
            EXPECT_EQ(fit.fittingPixelSize, 0);
            continue;
        }
        // The size that would fit does, and one more does not.
        ASSERT_GT(fit.fittingPixelSize, 0);
        // The smallest allowed size has failed, so a size that fits must lie below it.
        EXPECT_LT(fit.fittingPixelSize, fit.minPixelSize);
        // Tries one exact size, wrapped at the box width, with half a pixel of tolerance on both
        // sides. It measures without drawing and, with no fit passed in, can't shrink further.
        const auto fitsAt = [&](int px) {
            const TextLayout l = tr.MeasureLayout(c.text, px, FontStyle::Normal, false, c.box.x);
            return l.width <= c.box.x + 0.5f && l.height <= c.box.y + 0.5f;
        };
        EXPECT_TRUE(fitsAt(fit.fittingPixelSize));
        // Together with the line above this pins the number down: a size that fits but is not the
        // largest would fail here.
        EXPECT_FALSE(fitsAt(fit.fittingPixelSize + 1));
    }
}

TEST(TextScripts, BestFitJudgesTheLinesAsTheyAreDrawn)
{
    // Words measured one by one come out a little narrower than the line shaped whole: a size chosen
    // on the words alone drew these a few pixels past the right edge.
    struct Case {
        const char* text;
        Vec2 box;
        float fontSize;
    };
    // Long sentences in low boxes, where the height forces a small size and the words fill the
    // lines closely, so a small error in the width decides between fitting and spilling.
    const Case cases[] = {
        {"Tippen Sie bitte irgendwo auf den Bildschirm, um dieses Fenster wieder zu schließen und zum "
         "Hauptmenü des Spiels zurückzukehren",
         {390, 40},
         19},
        {"Нажмите в любом месте экрана, чтобы закрыть это окно и вернуться в главное меню игры",
         {300, 40},
         24},
    };
    for (const Case& c : cases) {
        FitScene s;
        UIText& t = s.Add(c.text, c.box, c.fontSize);
        // Lowers the floor so far that it can't be what stops the shrinking; the size chosen then
        // comes from the fit alone.
        t.minSize = 1;
        s.f.Frame();
        EXPECT_LT(t.layout().pixelSize, int(c.fontSize)) << c.text;
        // Checks the width of the shaped lines, and the pixel count further down confirms it in
        // the picture, where an overhang past the right edge would show as ink outside the box.
        EXPECT_LE(t.layout().width, c.box.x + 0.5f) << c.text << " at " << t.layout().pixelSize;
        EXPECT_LE(t.layout().height, c.box.y + 0.5f) << c.text;
        EXPECT_EQ(s.InkOutside(c.box), 0) << c.text;
    }
}
