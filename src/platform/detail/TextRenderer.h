#pragma once
#include "platform/core/Math.h"
#include "platform/detail/FontCache.h"
#include "platform/detail/RenderDevice.h"
#include "platform/detail/RichText.h"
#include "platform/ui/TextLayout.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bc {

class DrawContext;

/// A piece of text that one face draws, shaped for one script in one direction.
struct TextRun {
    std::string_view text; ///< a view into the text it was cut from
    int face = 0;          ///< into FontCache::faces()
    Script script = Script::Common;
    bool rightToLeft = false;
};

/// Shrinking a text until it fits a box.
struct TextFit {
    float width = 0, height = 0; ///< the box, pixels
    int minPixelSize = 1;        ///< the text never gets smaller than this, fitting or not
};

/// Rasterises texts with SDL_ttf and keeps the results: a text drawn again at the same size and
/// style costs only a blit. The cache forgets the least recently used texts beyond its bounds.
class TextRenderer {
public:
    /// Bounds of the cache: number of texts and bytes of pixels.
    explicit TextRenderer(size_t maxTexts = 1024, size_t maxBytes = 64u << 20);

    [[nodiscard]] bool available() const { return m_fonts.ok(); }
    [[nodiscard]] FontCache& fonts() { return m_fonts; }

    /// Cuts a plain text into runs, in logical order: each letter takes the first face that has its
    /// glyph, and a run goes on while its face has the next letter in the same script; spaces, digits,
    /// punctuation and marks stay in the run they follow when its face has them.
    [[nodiscard]] std::vector<TextRun> SplitRuns(std::string_view utf8, int pixelSize,
                                                 FontStyle style = FontStyle::Normal,
                                                 bool rightToLeft = false);
    /// A run in white (tinted when drawn), shaped by HarfBuzz for its script and direction; null for
    /// an empty run or when no font is available.
    [[nodiscard]] std::shared_ptr<Bitmap> Rasterise(const TextRun& run, int pixelSize,
                                                    FontStyle style = FontStyle::Normal);
    /// Width in pixels of a run as Rasterise would draw it.
    [[nodiscard]] int Measure(const TextRun& run, int pixelSize, FontStyle style = FontStyle::Normal);
    /// Width in pixels of a plain text drawn as its runs.
    [[nodiscard]] int Measure(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal,
                              bool rightToLeft = false);

    /// Lays out a rich text: lines break at spaces, between ideographs and at zero-width spaces
    /// when a line would pass wrapWidth pixels (0: only at line breaks); a right-to-left paragraph
    /// places its runs from right to left. Right-to-left words are always shaped right to left;
    /// numbers and left-to-right words keep their own order. With a fit, the size shrinks from
    /// pixelSize until every line fits the box's width and all lines its height (the layout's
    /// pixelSize tells the size chosen).
    [[nodiscard]] TextLayout Layout(std::string_view richText, int pixelSize,
                                    FontStyle style = FontStyle::Normal, bool rightToLeftParagraph = false,
                                    float wrapWidth = 0, std::optional<TextFit> fit = std::nullopt);
    /// The same layout without rasterising anything: its pieces have no bitmap (spaces included, so
    /// every drawn character is in one) and take the width they measure. For checking that texts fit
    /// and that their faces have their glyphs without drawing them.
    [[nodiscard]] TextLayout MeasureLayout(std::string_view richText, int pixelSize,
                                           FontStyle style = FontStyle::Normal,
                                           bool rightToLeftParagraph = false, float wrapWidth = 0,
                                           std::optional<TextFit> fit = std::nullopt);

    /// Every line of a layout within the width and all of its lines within the height (pixels, with
    /// half a pixel for the box's rounding): what best fit looks for.
    [[nodiscard]] static bool FitsBox(const TextLayout& layout, float width, float height);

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
    // A rich text measured and broken into lines at one size.
    struct Measured {
        int pixelSize = 0;
        std::vector<float> widths; // per token
        std::vector<std::vector<size_t>> lines;
        std::vector<float> lineWidths;
        float lineHeight = 0, ascent = 0;
    };
    [[nodiscard]] TextLayout BuildLayout(std::string_view richText, int pixelSize, FontStyle style,
                                         bool rightToLeftParagraph, float wrapWidth,
                                         std::optional<TextFit> fit, bool rasterise);
    // Places the measured lines' runs (in visual order), rasterised or only measured.
    [[nodiscard]] TextLayout Assemble(const std::vector<RichToken>& tokens, const Measured& m,
                                      FontStyle style, bool rightToLeftParagraph, bool rasterise);
    [[nodiscard]] Measured MeasureLines(const std::vector<RichToken>& tokens, int pixelSize, FontStyle style,
                                        float wrapWidth);
    [[nodiscard]] float MeasureText(std::string_view utf8, int pixelSize, FontStyle style, bool rightToLeft,
                                    uint32_t& facesUsed);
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
