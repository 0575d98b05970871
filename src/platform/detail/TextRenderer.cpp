/*
 * Turns rich text into lines of positioned items and draws them. Parsed tokens are measured and
 * broken into lines at one pixel size, then each line is put into visual order and cut into runs
 * of a single face and script. Where a box must be fitted, these two steps repeat at smaller sizes
 * before anything is rasterised. Bitmaps come from a least-recently-used cache held by the
 * renderer and are shared with the layouts that use them. Alignment, colour and scale enter only
 * when drawing, so one layout can be drawn many ways.
 */
#include "platform/detail/TextRenderer.h"

#include "platform/core/Log.h"
#include "platform/detail/DrawContext.h"
#include "platform/detail/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// Shaping settings live on the font: every use sets both.
void PrepareShaping(TTF_Font* font, const TextRun& run)
{
    // Measuring and rendering both come through here, so a run is measured with the same shaping
    // it is drawn with.
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptCode(run.script));
}

// Inline sprites: sized to the digits they follow, sitting on the baseline.
constexpr float kSpriteDiameter = 0.82f; // of the pixel size
// Left free on each side of the disc: at pixel size 50 a sprite advances 50 * (0.82 + 0.16) = 49
// pixels.
constexpr float kSpriteGap = 0.08f;

} // namespace

bool TextRenderer::FitsBox(const TextLayout& layout, float width, float height)
{
    constexpr float kSlack = 0.5f; // pixel rounding of the box
    return layout.width <= width + kSlack && layout.height <= height + kSlack;
}

Vec2 AlignmentFactors(TextAlignment alignment)
{
    // Relies on the enum running row by row with three columns: value 5 gives column 2 and row 1,
    // hence the factors (1, 0.5). Reordering the enum would change the result.
    const int i = static_cast<int>(alignment);
    return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

TextRenderer::TextRenderer(size_t maxTexts, size_t maxBytes)
    : m_maxTexts(std::max<size_t>(maxTexts, 1)), m_maxBytes(maxBytes)
{
}

// The returned runs are views into utf8, so that string must outlive them. Runs come back in
// reading order; Assemble reverses them for right-to-left text.
std::vector<TextRun> TextRenderer::SplitRuns(std::string_view utf8, int pixelSize, FontStyle style,
                                             bool rightToLeft)
{
    std::vector<TextRun> runs;
    for (size_t i = 0; i < utf8.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(utf8, i);
        const Script script = ScriptOf(cp);
        const bool shared = script == Script::Common || script == Script::Inherited;
        const int face = m_fonts.FaceFor(cp, pixelSize, style); // -1: no face has it
        if (!runs.empty()) {
            TextRun& run = runs.back();
            bool joins = false;
            // A shared character stays in the run if the run's face can draw it, even when FaceFor
            // prefers another face, so a space or comma doesn't cut a phrase in two. A letter must
            // match in both face and script.
            if (shared)
                joins = face < 0 || face == run.face || m_fonts.Provides(run.face, cp, pixelSize, style);
            else
                joins = (face < 0 || face == run.face) &&
                        (run.script == Script::Common || SameShapingScript(run.script, script));
            if (joins) {
                // A run that began with digits or punctuation takes the script of its first
                // letter, so "12 abc" in one face becomes a single Latin run.
                if (!shared && run.script == Script::Common) run.script = script;
                // The view can simply grow because the characters of a run are adjacent in utf8.
                run.text = std::string_view(run.text.data(), run.text.size() + (i - at));
                continue;
            }
        }
        // A character that no face has falls back to face 0, the main one.
        runs.push_back(
            {utf8.substr(at, i - at), std::max(face, 0), shared ? Script::Common : script, rightToLeft});
    }
    return runs;
}

// Returns the cached bitmap of a run or renders and caches it. Null means no font or nothing
// rendered; that result isn't cached, so the next call tries again.
std::shared_ptr<Bitmap> TextRenderer::Rasterise(const TextRun& run, int pixelSize, FontStyle style)
{
    if (run.text.empty()) return nullptr;
    // The key holds everything that changes the pixels. Colour is absent because it is applied
    // when drawing. The separator keeps the text "a1" at size 2 apart from "a" at size 12.
    m_keyScratch.assign(run.text);
    m_keyScratch += '\x1f';
    m_keyScratch += std::to_string(pixelSize);
    m_keyScratch += style == FontStyle::Bold ? 'b' : 'n';
    m_keyScratch += run.rightToLeft ? 'r' : 'l';
    m_keyScratch += char('0' + run.face);
    m_keyScratch += ScriptCode(run.script);
    if (auto it = m_index.find(m_keyScratch); it != m_index.end()) {
        ++m_stats.hits;
        // Splicing moves the node to the front without invalidating the iterator kept in m_index.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->bitmap;
    }
    TTF_Font* font = m_fonts.Get(pixelSize, style, run.face);
    if (!font) return nullptr;
    // SDL_ttf needs a terminated string, and a view into a longer text has no terminator of its
    // own.
    const std::string text(run.text);
    PrepareShaping(font, run);
    // Rendered in white so that one bitmap can be tinted to whatever colour Draw is given.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr; // nothing to draw (only spaces, for instance)
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Freed before the result is checked, so the first surface is released even if the
        // conversion fails.
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    auto bitmap = std::make_shared<Bitmap>(surface);
    ++m_stats.rasterised;
    m_lru.push_front({m_keyScratch, bitmap});
    m_index.emplace(m_keyScratch, m_lru.begin());
    m_stats.bytes += bitmap->Bytes();
    m_stats.cached = m_lru.size();
    Evict();
    return bitmap;
}

void TextRenderer::Evict()
{
    // Drops the least recently used entries until both limits hold, but keeps the newest even if
    // it alone exceeds m_maxBytes. A layout that still holds an evicted bitmap keeps it alive;
    // m_stats.bytes counts only what the cache holds.
    while (m_lru.size() > 1 && (m_lru.size() > m_maxTexts || m_stats.bytes > m_maxBytes)) {
        Entry& last = m_lru.back();
        m_stats.bytes -= last.bitmap->Bytes();
        // The key is read from the list node, so the index entry goes before the node does.
        m_index.erase(last.key);
        m_lru.pop_back();
        ++m_stats.evicted;
    }
    m_stats.cached = m_lru.size();
}

void TextRenderer::ClearCache()
{
    // Only the current totals are reset; the hit, rasterised and evicted counters carry on.
    m_lru.clear();
    m_index.clear();
    m_stats.bytes = 0;
    m_stats.cached = 0;
}

int TextRenderer::Measure(const TextRun& run, int pixelSize, FontStyle style)
{
    if (run.text.empty()) return 0;
    TTF_Font* font = m_fonts.Get(pixelSize, style, run.face);
    if (!font) return 0;
    const std::string text(run.text);
    PrepareShaping(font, run);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Adds one bit per face to facesUsed without clearing it, so a caller can collect the faces of
// many tokens. This needs face indices below 32.
float TextRenderer::MeasureText(std::string_view utf8, int pixelSize, FontStyle style, bool rightToLeft,
                                uint32_t& facesUsed)
{
    int width = 0;
    for (const TextRun& run : SplitRuns(utf8, pixelSize, style, rightToLeft)) {
        width += Measure(run, pixelSize, style);
        facesUsed |= 1u << run.face;
    }
    return float(width);
}

int TextRenderer::Measure(std::string_view utf8, int pixelSize, FontStyle style, bool rightToLeft)
{
    uint32_t faces = 0;
    return int(MeasureText(utf8, pixelSize, style, rightToLeft, faces));
}

// Measures each token at this size, then fills lines greedily. The lines hold indices into tokens,
// so the result is only meaningful together with the same token list.
TextRenderer::Measured TextRenderer::MeasureLines(const std::vector<RichToken>& tokens, int pixelSize,
                                                  FontStyle style, float wrapWidth)
{
    using Kind = RichToken::Kind;
    Measured m;
    m.pixelSize = pixelSize;
    // Must match the advance used in Assemble, or lines would break at other widths than they are
    // placed with.
    const float spriteAdvance = pixelSize * (kSpriteDiameter + 2 * kSpriteGap);
    uint32_t faces = 1; // the main face sets the line height even when it draws nothing
    m.widths.assign(tokens.size(), 0.0f);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const RichToken& t = tokens[i];
        if (t.kind == Kind::Word || t.kind == Kind::Space)
            m.widths[i] =
                MeasureText(t.text, pixelSize, style, t.strength == TextStrength::RightToLeft, faces);
        else if (t.kind == Kind::Sprite)
            m.widths[i] = spriteAdvance;
    }
    // One line height for the whole text, from the tallest face it uses.
    for (int face = 0; face < int(m_fonts.faces().size()); ++face) {
        if (!(faces & (1u << face))) continue;
        if (TTF_Font* font = m_fonts.Get(pixelSize, style, face)) {
            m.lineHeight = std::max(m.lineHeight, float(TTF_FontLineSkip(font)));
            m.ascent = std::max(m.ascent, float(TTF_FontAscent(font)));
        }
    }

    // Break into lines of token indices where a break may fall (at spaces, which are then dropped,
    // or before a token that allows it); pieces that touch go to the next line together.
    m.lines.emplace_back();
    // lines and lineWidths grow together, and there is at least one line from here on, so back()
    // is valid in both.
    m.lineWidths.push_back(0);
    std::vector<size_t> pendingSpaces;
    float pendingWidth = 0;
    bool softBreak = false;
    for (size_t i = 0; i < tokens.size();) {
        const RichToken& t = tokens[i];
        if (t.kind == Kind::LineBreak) {
            // A break at the end of the text leaves an empty last line, which still counts towards
            // the height.
            m.lines.emplace_back();
            m.lineWidths.push_back(0);
            pendingSpaces.clear();
            pendingWidth = 0;
            softBreak = false;
            ++i;
            continue;
        }
        if (t.kind == Kind::Space) {
            // Spaces are held back until something follows them, so those at the end of a line or
            // of the text never add to its width. After an explicit line break, leading spaces are
            // kept.
            pendingSpaces.push_back(i);
            pendingWidth += m.widths[i];
            ++i;
            continue;
        }
        // Gathers the pieces that touch without a permitted break, such as a number and the sprite
        // right after it, so they are tested and moved as one.
        size_t end = i + 1;
        float groupWidth = m.widths[i];
        while (end < tokens.size() && (tokens[end].kind == Kind::Word || tokens[end].kind == Kind::Sprite) &&
               !tokens[end].breakBefore) {
            groupWidth += m.widths[end];
            ++end;
        }
        const float lineWidth = m.lineWidths.back();
        // With a wrap width of 100, a line of 60, spaces of 5 and a group of 40 make 105, so the
        // group starts a new line. On an empty line a group is placed even if it is too wide. A
        // wrap width of zero or less turns wrapping off.
        if (wrapWidth > 0 && !m.lines.back().empty() && lineWidth + pendingWidth + groupWidth > wrapWidth) {
            m.lines.emplace_back();
            m.lineWidths.push_back(0);
            pendingSpaces.clear();
            pendingWidth = 0;
            softBreak = true;
        }
        std::vector<size_t>& line = m.lines.back();
        if (!(softBreak && line.empty())) {
            for (size_t s : pendingSpaces)
                line.push_back(s);
            m.lineWidths.back() += pendingWidth;
        }
        pendingSpaces.clear();
        pendingWidth = 0;
        for (; i < end; ++i)
            line.push_back(i);
        m.lineWidths.back() += groupWidth;
    }
    return m;
}

TextLayout TextRenderer::Layout(std::string_view richText, int pixelSize, FontStyle style,
                                bool rightToLeftParagraph, float wrapWidth, std::optional<TextFit> fit)
{
    return BuildLayout(richText, pixelSize, style, rightToLeftParagraph, wrapWidth, fit, true);
}

// Text items carry no bitmaps here, so this layout serves for sizes; drawing it would show only
// the sprites.
TextLayout TextRenderer::MeasureLayout(std::string_view richText, int pixelSize, FontStyle style,
                                       bool rightToLeftParagraph, float wrapWidth, std::optional<TextFit> fit)
{
    return BuildLayout(richText, pixelSize, style, rightToLeftParagraph, wrapWidth, fit, false);
}

TextLayout TextRenderer::BuildLayout(std::string_view richText, int pixelSize, FontStyle style,
                                     bool rightToLeftParagraph, float wrapWidth, std::optional<TextFit> fit,
                                     bool rasterise)
{
    m_fonts.Trim();
    // Without a font or text the layout has no lines and zero size, but still reports the
    // requested pixel size.
    if (!m_fonts.Get(pixelSize, style) || richText.empty()) {
        TextLayout none;
        none.pixelSize = pixelSize;
        return none;
    }
    const std::vector<RichToken> tokens = ParseRichText(richText);
    Measured m = MeasureLines(tokens, pixelSize, style, wrapWidth);
    // Judged on the lines as they are laid out: a line's pieces shaped together come out a pixel or
    // two wider than its words measured one by one.
    const auto fits = [&](const Measured& candidate) {
        return FitsBox(Assemble(tokens, candidate, style, rightToLeftParagraph, false), fit->width,
                       fit->height);
    };
    // A binary search over whole pixel sizes, which relies on smaller sizes fitting whenever a
    // larger one does. From 40 with a minimum of 20 it searches 20 to 39, trying 29 first; 40
    // itself has already failed.
    if (fit && pixelSize > fit->minPixelSize && !fits(m)) {
        // The largest size that fits; the smallest allowed when none does.
        int lo = std::max(fit->minPixelSize, 1), hi = pixelSize - 1;
        std::optional<Measured> best;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            Measured candidate = MeasureLines(tokens, mid, style, wrapWidth);
            if (fits(candidate)) {
                best = std::move(candidate);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // When nothing fits, the smallest size is measured afresh and the text may overflow the
        // box.
        m = best ? std::move(*best) : MeasureLines(tokens, std::max(fit->minPixelSize, 1), style, wrapWidth);
    }
    // Only the chosen size can be rasterised; the candidates were assembled without bitmaps, so
    // they don't fill the cache.
    return Assemble(tokens, m, style, rightToLeftParagraph, rasterise);
}

TextLayout TextRenderer::Assemble(const std::vector<RichToken>& tokens, const Measured& m, FontStyle style,
                                  bool rightToLeftParagraph, bool rasterise)
{
    using Kind = RichToken::Kind;
    const int pixelSize = m.pixelSize;
    TextLayout layout;
    layout.pixelSize = pixelSize;
    layout.lineHeight = m.lineHeight;
    layout.ascent = m.ascent;
    const float spriteAdvance = pixelSize * (kSpriteDiameter + 2 * kSpriteGap);

    const TextStrength paragraph =
        rightToLeftParagraph ? TextStrength::RightToLeft : TextStrength::LeftToRight;
    for (const std::vector<size_t>& idx : m.lines) {
        TextLayoutLine line;
        // Resolve each token's direction: words keep their own; neutrals between two pieces of the
        // same direction take it, others take the paragraph's.
        std::vector<TextStrength> dir(idx.size(), TextStrength::Neutral);
        // Spaces and sprites stay neutral here, as do words of punctuation only.
        for (size_t k = 0; k < idx.size(); ++k)
            if (tokens[idx[k]].kind == Kind::Word) dir[k] = tokens[idx[k]].strength;
        for (size_t k = 0; k < idx.size();) {
            if (dir[k] != TextStrength::Neutral) {
                ++k;
                continue;
            }
            size_t end = k;
            while (end < idx.size() && dir[end] == TextStrength::Neutral)
                ++end;
            // The paragraph direction stands in for the missing neighbour at either end of a line.
            // In a left-to-right paragraph, a space between two Hebrew words becomes
            // right-to-left, while one between Hebrew and Latin stays left-to-right.
            const TextStrength before = k == 0 ? paragraph : dir[k - 1];
            const TextStrength after = end == idx.size() ? paragraph : dir[end];
            const TextStrength resolved = before == after ? before : paragraph;
            for (size_t n = k; n < end; ++n)
                dir[n] = resolved;
            k = end;
        }
        // Runs of one direction, each cut into segments at sprites.
        struct Segment {
            std::string text;
            const RichToken* sprite = nullptr;
        };
        struct Run {
            bool rtl = false;
            std::vector<Segment> segments;
        };
        std::vector<Run> runs;
        for (size_t k = 0; k < idx.size(); ++k) {
            const RichToken& t = tokens[idx[k]];
            const bool rtl = dir[k] == TextStrength::RightToLeft;
            if (runs.empty() || runs.back().rtl != rtl) runs.push_back({rtl, {}});
            Run& run = runs.back();
            if (t.kind == Kind::Sprite) {
                run.segments.push_back({{}, &t});
            } else {
                // Neighbouring words and spaces are joined into one string so that they are shaped
                // together; a sprite ends the segment.
                if (run.segments.empty() || run.segments.back().sprite) run.segments.push_back({});
                run.segments.back().text += t.text;
            }
        }
        // Items are placed from left to right, so a right-to-left paragraph needs its last run
        // first: Hebrew A, 12, Hebrew B is placed as B, 12, A. Segments and pieces inside a
        // right-to-left run are reversed below for the same reason; letters within a piece are
        // ordered by the shaping.
        if (rightToLeftParagraph) std::reverse(runs.begin(), runs.end());
        float x = 0;
        for (Run& run : runs) {
            if (run.rtl) std::reverse(run.segments.begin(), run.segments.end());
            for (const Segment& seg : run.segments) {
                if (seg.sprite) {
                    TextLayoutItem item;
                    item.x = x;
                    item.isSprite = true;
                    item.spriteName = seg.sprite->spriteName;
                    item.spriteColor = seg.sprite->spriteColor;
                    item.width = spriteAdvance;
                    x += item.width;
                    line.items.push_back(std::move(item));
                    continue;
                }
                // Each face draws its own piece, on the line's common baseline.
                std::vector<TextRun> pieces = SplitRuns(seg.text, pixelSize, style, run.rtl);
                if (run.rtl) std::reverse(pieces.begin(), pieces.end());
                for (const TextRun& piece : pieces) {
                    TextLayoutItem item;
                    item.x = x;
                    item.text = std::string(piece.text);
                    item.face = piece.face;
                    if (rasterise) item.bitmap = Rasterise(piece, pixelSize, style);
                    // The bitmap's own width is used when there is one, so the next piece starts
                    // where this one ends.
                    item.width =
                        item.bitmap ? float(item.bitmap->width()) : float(Measure(piece, pixelSize, style));
                    x += item.width;
                    if (rasterise && !item.bitmap) continue; // spaces only: keep the room, draw nothing
                    if (TTF_Font* font = m_fonts.Get(pixelSize, style, piece.face))
                        item.y = layout.ascent - float(TTF_FontAscent(font));
                    line.items.push_back(std::move(item));
                }
            }
        }
        line.width = x;
        layout.width = std::max(layout.width, x);
        layout.lines.push_back(std::move(line));
    }
    layout.height = layout.lineHeight * float(layout.lines.size());
    return layout;
}

void TextRenderer::Draw(DrawContext& ctx, const TextLayout& layout, const SDL_FRect& box,
                        TextAlignment alignment, Color color, float scale) const
{
    if (layout.empty() || color.a <= 0 || scale <= 0) return;
    const Vec2 f = AlignmentFactors(alignment);
    // The anchor lies at the same fraction of the box as of the text. Centred in a box 200 wide, a
    // line of 60 starts at 100 - 30 = 70. Each line is aligned horizontally by its own width, but
    // vertically the block moves as a whole.
    const float ax = box.x + box.w * f.x, ay = box.y + box.h * f.y;
    const float lineH = layout.lineHeight * scale;
    const float top = ay - layout.height * scale * f.y;
    const SDL_Color tint = ToSdlColor(color);
    const float px = float(layout.pixelSize) * scale;
    for (size_t j = 0; j < layout.lines.size(); ++j) {
        const TextLayoutLine& line = layout.lines[j];
        const float left = ax - line.width * scale * f.x;
        const float lineTop = top + float(j) * lineH;
        for (const TextLayoutItem& item : line.items) {
            if (item.bitmap) {
                const SDL_FRect dst{left + item.x * scale, lineTop + item.y * scale,
                                    item.bitmap->width() * scale, item.bitmap->height() * scale};
                ctx.device().DrawBitmap(*item.bitmap, dst, tint);
                continue;
            }
            if (!item.isSprite) continue; // a measured layout: nothing to draw
            // The coin (and any other sprite): a disc of the tag's colour with a darker rim.
            const float r = px * kSpriteDiameter * 0.5f;
            // The centre sits 0.365 of the size above the baseline and the radius is 0.41, so at
            // size 100 the disc reaches 4.5 pixels below the baseline.
            const SDL_FPoint c{left + (item.x + item.width * 0.5f) * scale,
                               lineTop + layout.ascent * scale - 0.365f * px};
            const Color base = item.spriteColor;
            // The sprite keeps its own colour and takes only the text's alpha, so it fades along
            // with the text.
            const Color rim{base.r * 0.7f, base.g * 0.62f, base.b * 0.5f, base.a * color.a};
            ctx.Circle(c, r, ToSdlColor(rim));
            // Drawn after the full disc and at 0.78 of its radius, leaving the darker colour
            // visible as a ring.
            ctx.Circle(c, r * 0.78f, ToSdlColor(base.WithAlpha(base.a * color.a)));
        }
    }
}

} // namespace bc
