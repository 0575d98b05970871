#pragma once
#include "platform/FontCache.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bc {

class DrawContext;

/// Where a text sits in its box.
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

/// One placed piece of a laid-out line: a rasterised run of text or an inline sprite.
struct TextLayoutItem {
    std::shared_ptr<Bitmap> bitmap; ///< null for a sprite
    std::string text;               ///< the run's text (empty for a sprite)
    float x = 0;                    ///< from the line's left edge, pixels
    float width = 0;
    bool isSprite = false;
    std::string spriteName;
    Color spriteColor = Color::White();
};

struct TextLayoutLine {
    std::vector<TextLayoutItem> items; ///< in visual order, left to right
    float width = 0;
};

/// A rich text broken into lines and runs at one pixel size, ready to draw many times.
struct TextLayout {
    std::vector<TextLayoutLine> lines;
    int pixelSize = 0;
    float lineHeight = 0; ///< pixels from one line's top to the next
    float ascent = 0;
    float width = 0; ///< widest line
    float height = 0;
    [[nodiscard]] bool empty() const { return lines.empty(); }
};

/// Rasterises texts with SDL_ttf and keeps the results: a text drawn again at the same size and
/// style costs only a blit. The cache forgets the least recently used texts beyond its bounds.
class TextRenderer {
public:
    /// Bounds of the cache: number of texts and bytes of pixels.
    explicit TextRenderer(size_t maxTexts = 1024, size_t maxBytes = 64u << 20);

    [[nodiscard]] bool available() const { return m_fonts.ok(); }
    [[nodiscard]] FontCache& fonts() { return m_fonts; }

    /// A plain run of text in white (tinted when drawn), shaped right-to-left when asked; null for
    /// an empty text or when no font is available.
    [[nodiscard]] std::shared_ptr<Bitmap> Rasterise(std::string_view utf8, int pixelSize,
                                                    FontStyle style = FontStyle::Normal,
                                                    bool rightToLeft = false);
    /// Width in pixels of a run as Rasterise would draw it.
    [[nodiscard]] int Measure(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal,
                              bool rightToLeft = false);

    /// Lays out a rich text: words wrap at wrapWidth pixels (0: only at line breaks); a right-to-left
    /// paragraph places its runs from right to left. Right-to-left words are always shaped right to
    /// left; numbers and left-to-right words keep their own order.
    [[nodiscard]] TextLayout Layout(std::string_view richText, int pixelSize,
                                    FontStyle style = FontStyle::Normal, bool rightToLeftParagraph = false,
                                    float wrapWidth = 0);

    /// Draws a layout aligned in a box (device pixels), tinted, scaled about the box's alignment
    /// point by `scale` (for pulses and the like).
    void Draw(DrawContext& ctx, const TextLayout& layout, const SDL_FRect& box, TextAlignment alignment,
              Color color, float scale = 1.0f) const;

    struct Stats {
        uint64_t rasterised = 0; ///< texts that were rasterised (cache misses)
        uint64_t hits = 0;
        uint64_t evicted = 0;
        size_t cached = 0;
        size_t bytes = 0;
    };
    [[nodiscard]] const Stats& stats() const { return m_stats; }
    void ClearCache();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Bitmap> bitmap;
    };
    void Evict();

    FontCache m_fonts;
    size_t m_maxTexts, m_maxBytes;
    std::list<Entry> m_lru; // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    std::string m_keyScratch;
    Stats m_stats;
};

/// Alignment as fractions: x 0 = left, 0.5 = centre, 1 = right; y 0 = top, 1 = bottom.
[[nodiscard]] Vec2 AlignmentFactors(TextAlignment alignment);

} // namespace bc
