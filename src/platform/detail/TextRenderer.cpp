#include "platform/detail/TextRenderer.h"

#include "platform/core/Log.h"
#include "platform/detail/DrawContext.h"
#include "platform/detail/RichText.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

// Shaping settings live on the font; set them for one call and put them back.
class DirectionScope {
public:
    DirectionScope(TTF_Font* font, bool rightToLeft, std::string_view text) : m_font(font), m_rtl(rightToLeft)
    {
        if (!m_rtl) return;
        TTF_SetFontDirection(m_font, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(m_font, RightToLeftScript(text));
    }
    ~DirectionScope()
    {
        if (!m_rtl) return;
        TTF_SetFontDirection(m_font, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(m_font, "Zzzz");
    }
    DirectionScope(const DirectionScope&) = delete;
    DirectionScope& operator=(const DirectionScope&) = delete;

private:
    TTF_Font* m_font;
    bool m_rtl;
};

// Inline sprites: sized to the digits they follow, sitting on the baseline.
constexpr float kSpriteDiameter = 0.82f; // of the pixel size
constexpr float kSpriteGap = 0.08f;

} // namespace

Vec2 AlignmentFactors(TextAlignment alignment)
{
    const int i = static_cast<int>(alignment);
    return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

TextRenderer::TextRenderer(size_t maxTexts, size_t maxBytes)
    : m_maxTexts(std::max<size_t>(maxTexts, 1)), m_maxBytes(maxBytes)
{
}

std::shared_ptr<Bitmap> TextRenderer::Rasterise(std::string_view utf8, int pixelSize, FontStyle style,
                                                bool rightToLeft)
{
    if (utf8.empty()) return nullptr;
    m_keyScratch.assign(utf8);
    m_keyScratch += '\x1f';
    m_keyScratch += std::to_string(pixelSize);
    m_keyScratch += style == FontStyle::Bold ? 'b' : 'n';
    m_keyScratch += rightToLeft ? 'r' : 'l';
    if (auto it = m_index.find(m_keyScratch); it != m_index.end()) {
        ++m_stats.hits;
        m_lru.splice(m_lru.begin(), m_lru, it->second);
        return it->second->bitmap;
    }
    TTF_Font* font = m_fonts.Get(pixelSize, style);
    if (!font) return nullptr;
    const std::string text(utf8);
    SDL_Surface* surface = nullptr;
    {
        DirectionScope dir(font, rightToLeft, text);
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!surface) return nullptr; // nothing to draw (only spaces, for instance)
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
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
    while (m_lru.size() > 1 && (m_lru.size() > m_maxTexts || m_stats.bytes > m_maxBytes)) {
        Entry& last = m_lru.back();
        m_stats.bytes -= last.bitmap->Bytes();
        m_index.erase(last.key);
        m_lru.pop_back();
        ++m_stats.evicted;
    }
    m_stats.cached = m_lru.size();
}

void TextRenderer::ClearCache()
{
    m_lru.clear();
    m_index.clear();
    m_stats.bytes = 0;
    m_stats.cached = 0;
}

int TextRenderer::Measure(std::string_view utf8, int pixelSize, FontStyle style, bool rightToLeft)
{
    if (utf8.empty()) return 0;
    TTF_Font* font = m_fonts.Get(pixelSize, style);
    if (!font) return 0;
    const std::string text(utf8);
    DirectionScope dir(font, rightToLeft, text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout TextRenderer::Layout(std::string_view richText, int pixelSize, FontStyle style,
                                bool rightToLeftParagraph, float wrapWidth)
{
    TextLayout layout;
    layout.pixelSize = pixelSize;
    TTF_Font* font = m_fonts.Get(pixelSize, style);
    if (!font || richText.empty()) return layout;
    layout.lineHeight = float(TTF_FontLineSkip(font));
    layout.ascent = float(TTF_FontAscent(font));
    const float spriteAdvance = pixelSize * (kSpriteDiameter + 2 * kSpriteGap);

    using Kind = RichToken::Kind;
    const std::vector<RichToken> tokens = ParseRichText(richText);
    std::vector<float> widths(tokens.size(), 0.0f);
    for (size_t i = 0; i < tokens.size(); ++i) {
        const RichToken& t = tokens[i];
        if (t.kind == Kind::Word || t.kind == Kind::Space)
            widths[i] = float(Measure(t.text, pixelSize, style, t.strength == TextStrength::RightToLeft));
        else if (t.kind == Kind::Sprite)
            widths[i] = spriteAdvance;
    }

    // Break into lines of token indices; spaces at a soft break are dropped.
    std::vector<std::vector<size_t>> lines(1);
    float lineWidth = 0;
    std::vector<size_t> pendingSpaces;
    float pendingWidth = 0;
    bool softBreak = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const RichToken& t = tokens[i];
        if (t.kind == Kind::LineBreak) {
            lines.emplace_back();
            lineWidth = 0;
            pendingSpaces.clear();
            pendingWidth = 0;
            softBreak = false;
            continue;
        }
        if (t.kind == Kind::Space) {
            pendingSpaces.push_back(i);
            pendingWidth += widths[i];
            continue;
        }
        if (wrapWidth > 0 && !lines.back().empty() && lineWidth + pendingWidth + widths[i] > wrapWidth) {
            lines.emplace_back();
            lineWidth = 0;
            pendingSpaces.clear();
            pendingWidth = 0;
            softBreak = true;
        }
        if (!(softBreak && lines.back().empty())) {
            for (size_t s : pendingSpaces)
                lines.back().push_back(s);
            lineWidth += pendingWidth;
        }
        pendingSpaces.clear();
        pendingWidth = 0;
        lines.back().push_back(i);
        lineWidth += widths[i];
    }

    const TextStrength paragraph =
        rightToLeftParagraph ? TextStrength::RightToLeft : TextStrength::LeftToRight;
    for (const std::vector<size_t>& idx : lines) {
        TextLayoutLine line;
        // Resolve each token's direction: words keep their own; neutrals between two pieces of the
        // same direction take it, others take the paragraph's.
        std::vector<TextStrength> dir(idx.size(), TextStrength::Neutral);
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
            const TextStrength before = k == 0 ? paragraph : dir[k - 1];
            const TextStrength after = end == idx.size() ? paragraph : dir[end];
            const TextStrength resolved = before == after ? before : paragraph;
            for (size_t m = k; m < end; ++m)
                dir[m] = resolved;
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
                if (run.segments.empty() || run.segments.back().sprite) run.segments.push_back({});
                run.segments.back().text += t.text;
            }
        }
        if (rightToLeftParagraph) std::reverse(runs.begin(), runs.end());
        float x = 0;
        for (Run& run : runs) {
            if (run.rtl) std::reverse(run.segments.begin(), run.segments.end());
            for (const Segment& seg : run.segments) {
                TextLayoutItem item;
                item.x = x;
                if (seg.sprite) {
                    item.isSprite = true;
                    item.spriteName = seg.sprite->spriteName;
                    item.spriteColor = seg.sprite->spriteColor;
                    item.width = spriteAdvance;
                } else {
                    item.text = seg.text;
                    item.bitmap = Rasterise(seg.text, pixelSize, style, run.rtl);
                    item.width = item.bitmap ? float(item.bitmap->width())
                                             : float(Measure(seg.text, pixelSize, style, run.rtl));
                    if (!item.bitmap) { // spaces only: keep the room, draw nothing
                        x += item.width;
                        continue;
                    }
                }
                x += item.width;
                line.items.push_back(std::move(item));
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
                const SDL_FRect dst{left + item.x * scale, lineTop, item.bitmap->width() * scale,
                                    item.bitmap->height() * scale};
                ctx.device().DrawBitmap(*item.bitmap, dst, tint);
                continue;
            }
            // The coin (and any other sprite): a disc of the tag's colour with a darker rim.
            const float r = px * kSpriteDiameter * 0.5f;
            const SDL_FPoint c{left + (item.x + item.width * 0.5f) * scale,
                               lineTop + layout.ascent * scale - 0.365f * px};
            const Color base = item.spriteColor;
            const Color rim{base.r * 0.7f, base.g * 0.62f, base.b * 0.5f, base.a * color.a};
            ctx.Circle(c, r, ToSdlColor(rim));
            ctx.Circle(c, r * 0.78f, ToSdlColor(base.WithAlpha(base.a * color.a)));
        }
    }
}

} // namespace bc
