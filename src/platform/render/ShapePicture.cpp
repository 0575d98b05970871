/*
 * Builds a picture one layer at a time: each shape method describes a layer and hands it to Add,
 * which appends it and widens the extent that ShapeRenderer reads for its bounds. Box, Stroke,
 * PolygonInCircle and EllipseArc all reduce to Polygon, so its convexity assert covers them too.
 * Layers keep the order of the calls, and later ones are drawn over earlier ones, so a background
 * has to be added first.
 */
#include "platform/render/ShapePicture.h"

#include "platform/render/ShapeRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bc {

namespace {
Vec2 Dir(float degrees)
{
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

// Segments of the circle a pattern is cut to: fine enough for an icon a few hundred pixels wide.
constexpr int kClipSegments = 48;
} // namespace

int ClipConvexHalfPlane(const Vec2* in, int n, Vec2 normal, float d, Vec2* out)
{
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % n];
        const float da = Vec2::Dot(normal, a) - d, db = Vec2::Dot(normal, b) - d;
        if (da <= 0) out[m++] = a;
        // Both signs must be strict: a corner exactly on the line was already kept above and would
        // otherwise appear twice.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out[m++] = a + (b - a) * (da / (da - db));
    }
    return m;
}

// The reference lasts only until the next Add, which may move the layers in memory.
ShapePicture::Layer& ShapePicture::Add(Layer layer)
{
    float reach = 0;
    switch (layer.kind) {
    case LayerKind::Ellipse:
    case LayerKind::Ring:
        // An upper bound that holds for any rotation: a centre at (0.3, 0.4) with radii 0.2 and
        // 0.1 counts as 0.5 + 0.2 = 0.7.
        reach = layer.center.Length() + std::max(layer.radii.x, layer.radii.y);
        break;
    case LayerKind::Polygon:
        for (const Vec2& p : layer.points)
            reach = std::max(reach, p.Length());
        break;
    }
    m_extent = std::max(m_extent, reach);
    m_layers.push_back(std::move(layer));
    return m_layers.back();
}

ShapePicture& ShapePicture::Circle(Vec2 center, float radius, Color color)
{
    return Ellipse(center, {radius, radius}, 0, color);
}

ShapePicture& ShapePicture::Tinted()
{
    assert(!m_layers.empty());
    if (!m_layers.empty()) m_layers.back().tinted = true;
    return *this;
}

ShapePicture& ShapePicture::Ellipse(Vec2 center, Vec2 radii, float rotationDegrees, Color color)
{
    Layer l;
    l.kind = LayerKind::Ellipse;
    l.center = center;
    l.radii = radii;
    l.rotation = rotationDegrees;
    l.color = color;
    Add(std::move(l));
    return *this;
}

ShapePicture& ShapePicture::Ring(Vec2 center, float innerRadius, float outerRadius, Color color)
{
    assert(innerRadius < outerRadius);
    Layer l;
    l.kind = LayerKind::Ring;
    l.center = center;
    // Add measures the reach from radii, so the outer radius goes there and only the inner one has
    // its own field.
    l.radii = {outerRadius, outerRadius};
    l.innerRadius = innerRadius;
    l.color = color;
    Add(std::move(l));
    return *this;
}

ShapePicture& ShapePicture::Polygon(std::vector<Vec2> points, Color color)
{
    assert(points.size() >= 3 && IsConvexPolygon(points) && "picture polygons are convex");
    Layer l;
    l.kind = LayerKind::Polygon;
    l.points = std::move(points);
    l.color = color;
    Add(std::move(l));
    return *this;
}

ShapePicture& ShapePicture::Box(Vec2 min, Vec2 max, Color color)
{
    return Polygon({min, {max.x, min.y}, max, {min.x, max.y}}, color);
}

ShapePicture& ShapePicture::Stroke(Vec2 a, Vec2 b, float width, Color color)
{
    const Vec2 d = (b - a).Normalized();
    const Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    // The ends reach half a width past a and b: from (0, 0) to (1, 0) with width 0.2, the band
    // covers x from -0.1 to 1.1.
    const Vec2 e = d * (width * 0.5f);
    return Polygon({a - e + n, a - e - n, b + e - n, b + e + n}, color);
}

ShapePicture& ShapePicture::PolygonInCircle(const std::vector<Vec2>& points, Vec2 center, float radius,
                                            Color color)
{
    std::vector<Vec2> a(points), b;
    // Either winding: the tangent half-planes keep the side of the circle's centre.
    int n = static_cast<int>(a.size());
    // Distance from the centre to the sides of a 48-sided polygon whose corners lie on the circle,
    // so the cut never sticks out of it. For radius 0.5 it is about 0.4989.
    const float apothem = radius * std::cos(kPi / kClipSegments);
    for (int i = 0; i < kClipSegments && n >= 3; ++i) {
        const Vec2 normal = Dir(360.0f * (float(i) + 0.5f) / float(kClipSegments));
        // One cut adds at most one corner to a convex polygon, hence the spare place.
        b.resize(static_cast<size_t>(n) + 1);
        n = ClipConvexHalfPlane(a.data(), n, normal, Vec2::Dot(normal, center) + apothem, b.data());
        a.assign(b.begin(), b.begin() + n);
    }
    // Drop corners that nearly coincide: clipping leaves slivers that are not strictly convex.
    std::vector<Vec2> clean;
    for (const Vec2& p : a)
        if (clean.empty() || (p - clean.back()).Length() > 1e-4f) clean.push_back(p);
    // The outline is closed, so the last corner must also be checked against the first.
    while (clean.size() > 1 && (clean.front() - clean.back()).Length() <= 1e-4f)
        clean.pop_back();
    if (clean.size() < 3 || !IsConvexPolygon(clean)) return *this;
    return Polygon(std::move(clean), color);
}

ShapePicture& ShapePicture::EllipseArc(Vec2 center, Vec2 outer, float thickness, float fromDegrees,
                                       float toDegrees, float rotationDegrees, Color color, int segments)
{
    // A thickness beyond a radius stops at the centre line instead of turning the band inside out.
    const Vec2 inner{std::max(outer.x - thickness, 0.0f), std::max(outer.y - thickness, 0.0f)};
    const float cs = std::cos(rotationDegrees * kDeg2Rad), sn = std::sin(rotationDegrees * kDeg2Rad);
    // Scales first and rotates after, so the angles run along the unturned ellipse.
    auto at = [&](Vec2 r, float deg) {
        const Vec2 u = Dir(deg);
        const Vec2 p{u.x * r.x, u.y * r.y};
        return center + Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs};
    };
    segments = std::max(segments, 1);
    for (int i = 0; i < segments; ++i) {
        const float a0 = fromDegrees + (toDegrees - fromDegrees) * float(i) / float(segments);
        const float a1 = fromDegrees + (toDegrees - fromDegrees) * float(i + 1) / float(segments);
        std::vector<Vec2> quad{at(inner, a0), at(outer, a0), at(outer, a1), at(inner, a1)};
        // Pieces without area, as when both angles are equal, fail this test and are skipped.
        if (IsConvexPolygon(quad)) Polygon(std::move(quad), color);
    }
    return *this;
}

} // namespace bc
