#pragma once
#include "platform/render/Renderable.h"

#include <memory>
#include <vector>

namespace bc {

enum class ShapeKind {
    Circle,     ///< diameter size.x (an ellipse when size.y differs)
    Box,        ///< size.x × size.y
    RoundedBox, ///< a box with corners of cornerRadius
    Polygon,    ///< points (any simple polygon, either winding)
    Line,       ///< a polyline through points, lineWidth thick
    Picture,    ///< a layered picture, its unit box stretched over size
};

class ShapePicture;

/// Draws a flat shape in the world at its object, following the object's position, rotation and
/// scale. Sizes are in the object's local units; outlines and lines in world units.
class ShapeRenderer : public Renderable {
public:
    ShapeKind kind = ShapeKind::Circle;
    /// Local width and height (circle: diameter).
    Vec2 size{1, 1};
    /// Offset of the shape's centre from the object, local units.
    Vec2 offset{};
    /// Rounded boxes: corner radius, local units (clamped to half the shorter side).
    float cornerRadius = 0.15f;
    /// Lines: thickness in world units.
    float lineWidth = 0.1f;
    /// Outline drawn around the shape (nothing when the width is 0), world units.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    /// Polygon corners or line points, local units. A concave polygon is cut into triangles once.
    void SetPoints(std::vector<Vec2> points);
    [[nodiscard]] const std::vector<Vec2>& points() const { return m_points; }

    /// The picture of ShapeKind::Picture (shared, never changed once built). Its tinted layers take
    /// this renderer's colour; the others keep theirs, faded by this renderer's alpha.
    void SetPicture(std::shared_ptr<const ShapePicture> picture) { m_picture = std::move(picture); }
    [[nodiscard]] const std::shared_ptr<const ShapePicture>& picture() const { return m_picture; }

    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

private:
    void DrawPicture(DrawContext& ctx);
    std::vector<Vec2> m_points;
    std::vector<int> m_triangles; // empty when the polygon is convex
    float m_pointsRadius = 0;
    std::vector<Vec2> m_world;
    std::shared_ptr<const ShapePicture> m_picture;
};

/// Splits a simple polygon into triangles (indices into the points); empty when it cannot.
[[nodiscard]] std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points);
/// True when the polygon is convex (collinear corners allowed).
[[nodiscard]] bool IsConvexPolygon(const std::vector<Vec2>& points);

} // namespace bc
