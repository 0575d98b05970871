#pragma once
#include "platform/core/Math.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace bc {

class ShapePicture;

/// What a skin looks like, as assets/skins.json describes it: a pattern and its colours, and for
/// balls an optional outline, glow and highlight. Pictures are drawn in the unit box of a
/// ShapePicture: a ball is the circle of radius 0.5; a cup's inside fills the box, its walls and
/// bottom stand 0.06 beyond it (where the bucket's colliders are).
namespace SkinPictures {

enum class BallPattern {
    Plain,
    Stripes,
    Segments,
    Dots,
    Rings,
    Face,
    Gem,
    Planet,
    Orange,
    Watermelon,
    EightBall,
    Tennis,
    Soccer,
    Eye,
    Moon,
    Ladybug,
    Peppermint,
    Earth,
    Basketball,
    Orb,
    Star,
};

enum class CupPattern {
    Plain,
    Stripes,
    Dots,
    Planks,
    Bricks,
    Glass,
    Pot,
    Gold,
    Ice,
    Galaxy,
    Neon,
    Checker,
};

struct BallLookDesc {
    BallPattern pattern = BallPattern::Plain;
    /// [0] is the body (the colour the fever changes); the pattern's own colours follow.
    std::vector<Color> colors;
    std::optional<Color> outline;
    std::optional<Color> glow;
    /// A small shine on the upper left.
    bool highlight = true;
    /// A soft shadow under the lower right (not drawn with a glow or an outline). Off by default:
    /// a patterned skin is busy enough, and a shadow under each of hundreds of balls costs.
    bool shadow = false;
};

struct CupLookDesc {
    CupPattern pattern = CupPattern::Plain;
    /// [0] the inside, [1] the walls, then the pattern's colours.
    std::vector<Color> colors;
};

/// The pattern of a name in the catalogue ("stripes"), or nothing.
[[nodiscard]] std::optional<BallPattern> BallPatternNamed(std::string_view name);
[[nodiscard]] std::optional<CupPattern> CupPatternNamed(std::string_view name);
/// How many colours a pattern needs, body or inside included.
[[nodiscard]] int ColorsNeeded(BallPattern pattern);
[[nodiscard]] int ColorsNeeded(CupPattern pattern);

/// The pictures; the look must have the colours its pattern needs.
[[nodiscard]] std::shared_ptr<const ShapePicture> BallPicture(const BallLookDesc& look);
[[nodiscard]] std::shared_ptr<const ShapePicture> CupPicture(const CupLookDesc& look);
/// A plain ball without outline, glow, highlight or shadow looks exactly like the ball template's circle.
[[nodiscard]] bool IsPlainCircle(const BallLookDesc& look);

} // namespace SkinPictures

} // namespace bc
