#pragma once
#include "platform/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class Bitmap;

enum class FontStyle { Normal, Bold };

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
    float y = 0;                    ///< of the bitmap's top below the line's top (faces differ in ascent)
    float width = 0;
    int face = 0; ///< the face that drew it (in the renderer's font order)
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

} // namespace bc
