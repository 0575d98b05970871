#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace bc {

/// A picture made of flat layers drawn in order, over a unit box: -0.5 .. 0.5 on both axes, y up.
/// Built once and shared by everything that shows it: world shapes (ShapeRenderer) draw it at
/// their object, interface images (UIImage) in their rectangle. Ellipses and rings stay smooth at
/// any size; polygons are convex (a concave area is several polygons).
class ShapePicture {
public:
    enum class LayerKind {
        Ellipse, ///< centre, radii, turned by `rotation` degrees
        Ring,    ///< centre, inner and outer radius
        Polygon, ///< convex points
    };
    struct Layer {
        LayerKind kind = LayerKind::Ellipse;
        Color color = Color::White();
        /// Drawn in the colour of the renderer that shows the picture (a ball's material, which the
        /// fever recolours) instead of `color`; interface images use `color`.
        bool tinted = false;
        Vec2 center{};
        Vec2 radii{0.5f, 0.5f};
        float innerRadius = 0;
        float rotation = 0;
        std::vector<Vec2> points;
    };

    ShapePicture& Circle(Vec2 center, float radius, Color color);
    /// The layer just added takes the showing renderer's colour (see Layer::tinted); its own colour
    /// is its interface look.
    ShapePicture& Tinted();
    ShapePicture& Ellipse(Vec2 center, Vec2 radii, float rotationDegrees, Color color);
    ShapePicture& Ring(Vec2 center, float innerRadius, float outerRadius, Color color);
    /// A convex polygon (either winding); asserts convexity in debug builds.
    ShapePicture& Polygon(std::vector<Vec2> points, Color color);
    ShapePicture& Box(Vec2 min, Vec2 max, Color color);
    /// A straight band from a to b, `width` thick, square ends.
    ShapePicture& Stroke(Vec2 a, Vec2 b, float width, Color color);
    /// The part of a convex polygon inside a circle (a pattern on a ball); nothing when they miss.
    ShapePicture& PolygonInCircle(const std::vector<Vec2>& points, Vec2 center, float radius, Color color);
    /// A band of an ellipse between two angles (degrees, counter-clockwise from +x), as `segments`
    /// convex pieces: the ellipse of radii `outer` shrunk by `thickness` inside.
    ShapePicture& EllipseArc(Vec2 center, Vec2 outer, float thickness, float fromDegrees, float toDegrees,
                             float rotationDegrees, Color color, int segments = 8);

    [[nodiscard]] const std::vector<Layer>& layers() const { return m_layers; }
    /// The largest distance from the box's centre that anything reaches (halos may pass 0.5).
    [[nodiscard]] float extent() const { return m_extent; }

private:
    Layer& Add(Layer layer);
    std::vector<Layer> m_layers;
    float m_extent = 0;
};

/// Keeps the part of convex polygon `in` where dot(normal, p) <= d; returns the new corner count.
/// `out` needs room for in.size() + 1 points.
int ClipConvexHalfPlane(const Vec2* in, int count, Vec2 normal, float d, Vec2* out);

} // namespace bc
