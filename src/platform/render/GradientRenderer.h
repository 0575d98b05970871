#pragma once
#include "platform/render/Renderable.h"

namespace bc {

/// Fills a rectangle with a soft blend of its material's colour: the colour itself in the middle,
/// shaded towards opaque black (TowardsOpaqueBlack) by `topShade` at the top edge, `bottomShade`
/// at the bottom and `sideShade` at the left and right. An opaque colour gives a lit backdrop; a
/// transparent black one with shades gives a vignette. With `fillView` the rectangle is the whole
/// picture of the camera that draws it, whatever the camera shows; the object then only has to lie
/// within the camera's depth range.
class GradientRenderer : public Renderable {
public:
    /// Local width and height, and the centre's offset from the object (unused with fillView).
    Vec2 size{1, 1};
    Vec2 offset{};
    bool fillView = false;
    float topShade = 0;
    float bottomShade = 0;
    float sideShade = 0;
    /// Where the unshaded row lies, as a fraction of the height from the top.
    float middle = 0.4f;

    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;
};

} // namespace bc
