#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace bc {

/// A country's flag as simple shapes over its field, drawn by the interface (no picture files).
struct FlagDesign {
    enum class Stripes { None, Horizontal, Vertical };
    enum class Shape { Rect, Circle, Star, Triangle, Diamond };
    /// A shape placed on the flag: centre and size as fractions of the flag, from its top left.
    struct Part {
        Shape shape = Shape::Rect;
        Color color = Color::White();
        float x = 0.5f, y = 0.5f, w = 1, h = 1;
        /// Degrees, counter-clockwise.
        float rotation = 0;
    };
    Stripes stripes = Stripes::None;
    /// The field (one colour) or the stripes, top to bottom / left to right.
    std::vector<Color> colors;
    /// Relative widths of the stripes; empty = equal.
    std::vector<float> weights;
    std::vector<Part> parts;
};

} // namespace bc
