/*
 * Draws one shape in the world, and holds the polygon tests and triangulation it relies on.
 * SetPoints does the costly work once, caching triangles and the farthest point; GetWorldBounds
 * and DrawWorld then use those caches each time. Drawing takes local points through Placement into
 * world space, then through the context into device points, where y runs the other way. DrawWorld
 * branches on the kind and leaves layered pictures to DrawPicture. Both fill the point buffer
 * borrowed from the context, so its contents last only until the next shape is written there.
 */
#include "platform/render/ShapeRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/detail/DrawContext.h"
#include "platform/render/ShapePicture.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {
// Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise with y up,
// zero when they lie on one line.
float Cross(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct Placement {
    Vec2 position;
    float cs, sn;
    Vec2 scale;
    // The order is scale, rotate, move. Local (1, 0) with scale 2, a turn of 90 degrees and
    // position (5, 5) becomes (2, 0), then (0, 2), then (5, 7).
    [[nodiscard]] Vec2 Apply(Vec2 local) const
    {
        const Vec2 s{local.x * scale.x, local.y * scale.y};
        return {position.x + s.x * cs - s.y * sn, position.y + s.x * sn + s.y * cs};
    }
};

Placement PlacementOf(const Transform& t)
{
    const float r = t.rotation() * kDeg2Rad;
    return {t.position().xy(), std::cos(r), std::sin(r), t.lossyScale().xy()};
}
} // namespace

// Compares the turn at every corner with the first one that is not nearly straight. Straight
// corners are passed over, but a polygon made only of them has no area and returns false.
bool IsConvexPolygon(const std::vector<Vec2>& p)
{
    const size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        if (std::fabs(c) < 1e-9f) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return sign != 0;
}

// Ear clipping: repeatedly cuts off a corner whose triangle holds no other corner, until three are
// left. A polygon of n corners gives n - 2 triangles, so 5 corners yield 9 indices. The indices
// refer to the caller's order, even when the walk below is reversed.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& p)
{
    const int n = static_cast<int>(p.size());
    std::vector<int> out;
    if (n < 3) return out;
    // Twice the signed area; its sign tells the winding. The corner tests below assume
    // counter-clockwise, so a clockwise polygon is walked backwards.
    float area = 0;
    for (int i = 0; i < n; ++i)
        area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        idx[static_cast<size_t>(i)] = area > 0 ? i : n - 1 - i; // counter-clockwise
    // Edges count as inside, so a corner that only touches the candidate triangle also stops it
    // from being cut.
    auto inside = [&](Vec2 a, Vec2 b, Vec2 c, Vec2 q) {
        return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const size_t m = idx.size();
        for (size_t i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Vec2 a = p[static_cast<size_t>(ia)], b = p[static_cast<size_t>(ib)],
                       c = p[static_cast<size_t>(ic)];
            if (Cross(a, b, c) <= 0) continue; // reflex corner
            bool ear = true;
            for (size_t k = 0; k < m && ear; ++k) {
                const int iq = idx[k];
                if (iq == ia || iq == ib || iq == ic) continue;
                if (inside(a, b, c, p[static_cast<size_t>(iq)])) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<ptrdiff_t>(i));
            clipped = true;
            // The neighbours have changed, so the search starts again on the shortened list.
            break;
        }
        // Returning an empty list also drops the triangles already found, so callers never get a
        // partial result.
        if (!clipped) return {}; // not a simple polygon
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

void ShapeRenderer::SetPoints(std::vector<Vec2> points)
{
    m_points = std::move(points);
    // Old indices must go before anything else, since they could point past the end of a shorter
    // new list.
    m_triangles.clear();
    if (m_points.size() >= 3 && !IsConvexPolygon(m_points)) m_triangles = TriangulatePolygon(m_points);
    m_pointsRadius = 0;
    for (const Vec2& q : m_points)
        m_pointsRadius = std::max(m_pointsRadius, q.Length());
}

// Takes a radius around the object instead of exact corners, so rotation need not be considered.
// Returns false, leaving `out` untouched, when there are no points or no picture to show.
bool ShapeRenderer::GetWorldBounds(WorldBounds& out) const
{
    const Vec3 p = transform().position();
    const Vec2 s = transform().lossyScale().xy();
    const float smax = std::max(std::fabs(s.x), std::fabs(s.y));
    float r = 0;
    switch (kind) {
    case ShapeKind::Circle:
    case ShapeKind::Box:
    case ShapeKind::RoundedBox:
        // Half the diagonal covers the shape at any angle: a 3 by 4 box without offset has 2.5,
        // and a scale of 2 makes it 5.
        r = (offset.Length() + 0.5f * std::sqrt(size.x * size.x + size.y * size.y)) * smax;
        break;
    case ShapeKind::Polygon:
    case ShapeKind::Line:
        if (m_points.empty()) return false;
        r = m_pointsRadius * smax + lineWidth;
        break;
    case ShapeKind::Picture:
        if (!m_picture) return false;
        r = (offset.Length() + m_picture->extent() * std::max(std::fabs(size.x), std::fabs(size.y))) * smax;
        break;
    }
    // Added after scaling because the outline width is already in world units.
    r += outlineWidth;
    out = {p.xy() - Vec2{r, r}, p.xy() + Vec2{r, r}, p.z};
    return true;
}

void ShapeRenderer::DrawWorld(DrawContext& ctx)
{
    const Placement pl = PlacementOf(transform());
    const float ppu = ctx.pixelsPerUnit();
    const SDL_Color fill = ToSdlColor(color());
    const SDL_Color line = ToSdlColor(outlineColor);
    const bool outline = outlineWidth > 0 && outlineColor.a > 0;
    std::vector<SDL_FPoint>& dev = ctx.points();
    // Fills the context's buffer and draws it at once, since the next call overwrites it. The
    // points must form a convex outline.
    auto emit = [&](const std::vector<Vec2>& world, SDL_Color c) {
        dev.resize(world.size());
        for (size_t i = 0; i < world.size(); ++i)
            dev[i] = ctx.WorldToDevice(world[i]);
        ctx.Convex(dev.data(), static_cast<int>(dev.size()), c);
    };
    switch (kind) {
    case ShapeKind::Circle: {
        const SDL_FPoint c = ctx.WorldToDevice(pl.Apply(offset));
        // The absolute scale keeps the radii positive when the object is mirrored.
        const float rx = 0.5f * size.x * std::fabs(pl.scale.x) * ppu,
                    ry = 0.5f * size.y * std::fabs(pl.scale.y) * ppu;
        const float grow = outlineWidth * ppu;
        const float angle = -std::atan2(pl.sn, pl.cs); // y flips on the way to the device
        // Radii less than a quarter of a pixel apart are drawn as a plain circle, which needs no
        // angle. At 100 pixels per unit, a size of 1 by 1.002 gives 50 and 50.1.
        if (std::fabs(rx - ry) < 0.25f) {
            // The larger outline goes first, so the fill covers its middle and only the rim
            // remains.
            if (outline) ctx.Circle(c, rx + grow, line);
            ctx.Circle(c, rx, fill);
        } else {
            if (outline) ctx.Ellipse(c, rx + grow, ry + grow, angle, line);
            ctx.Ellipse(c, rx, ry, angle, fill);
        }
        break;
    }
    case ShapeKind::Box:
    case ShapeKind::RoundedBox: {
        const float hx = 0.5f * size.x, hy = 0.5f * size.y;
        // The outline is the same shape grown by its width (in local units), drawn behind.
        const float growX = pl.scale.x != 0 ? outlineWidth / std::fabs(pl.scale.x) : 0;
        // Dividing cancels the scale that Apply puts back: width 0.1 at scale 2 is 0.05 local and
        // 0.1 again in the world. A zero scale would divide by zero, so it grows nothing.
        const float growY = pl.scale.y != 0 ? outlineWidth / std::fabs(pl.scale.y) : 0;
        // Pass 0 is the outline and pass 1 the fill; without an outline the loop starts at the
        // fill.
        for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
            const float ex = pass == 0 ? growX : 0, ey = pass == 0 ? growY : 0;
            m_world.clear();
            if (kind == ShapeKind::Box) {
                m_world.push_back(pl.Apply(offset + Vec2{-hx - ex, -hy - ey}));
                m_world.push_back(pl.Apply(offset + Vec2{hx + ex, -hy - ey}));
                m_world.push_back(pl.Apply(offset + Vec2{hx + ex, hy + ey}));
                m_world.push_back(pl.Apply(offset + Vec2{-hx - ex, hy + ey}));
            } else {
                const float rad = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
                // Only the radii grow while the corner centres stay put, which keeps the outline
                // an even width around the corners.
                const float rx = rad + ex, ry = rad + ey;
                const Vec2 centres[4] = {{hx - rad, hy - rad},
                                         {-hx + rad, hy - rad},
                                         {-hx + rad, -hy + rad},
                                         {hx - rad, -hy + rad}};
                // Steps per quarter turn, chosen from the corner's size on screen and held between
                // 2 and 12.
                const int per =
                    std::clamp(DrawContext::CircleSegments(rad * std::fabs(pl.scale.x) * ppu) / 4, 2, 12);
                // The centres are listed counter-clockwise from the upper right, matching the
                // angles: corner 0 spans 0 to 90 degrees, corner 1 spans 90 to 180. Both ends of
                // each arc are included, so the straight sides arise between one arc's last point
                // and the next one's first.
                for (int k = 0; k < 4; ++k)
                    for (int i = 0; i <= per; ++i) {
                        const float a = (90.0f * float(k) + 90.0f * float(i) / float(per)) * kDeg2Rad;
                        m_world.push_back(
                            pl.Apply(offset + centres[k] + Vec2{std::cos(a) * rx, std::sin(a) * ry}));
                    }
            }
            emit(m_world, pass == 0 ? line : fill);
        }
        break;
    }
    case ShapeKind::Polygon: {
        if (m_points.size() < 3) break;
        m_world.resize(m_points.size());
        for (size_t i = 0; i < m_points.size(); ++i)
            m_world[i] = pl.Apply(offset + m_points[i]);
        // No triangles means the outline can be filled in a single call.
        if (m_triangles.empty()) {
            emit(m_world, fill);
        } else {
            for (size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
                const SDL_FPoint tri[3] = {
                    ctx.WorldToDevice(m_world[static_cast<size_t>(m_triangles[t])]),
                    ctx.WorldToDevice(m_world[static_cast<size_t>(m_triangles[t + 1])]),
                    ctx.WorldToDevice(m_world[static_cast<size_t>(m_triangles[t + 2])])};
                ctx.Convex(tri, 3, fill);
            }
        }
        // Unlike the other kinds, the outline here is drawn after the fill, as separate lines
        // along the edges, with the modulo closing the loop.
        if (outline)
            for (size_t i = 0; i < m_world.size(); ++i)
                ctx.Line(ctx.WorldToDevice(m_world[i]), ctx.WorldToDevice(m_world[(i + 1) % m_world.size()]),
                         outlineWidth * ppu, line);
        break;
    }
    case ShapeKind::Picture:
        if (m_picture) DrawPicture(ctx);
        break;
    case ShapeKind::Line:
        // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
        // list.
        for (size_t i = 0; i + 1 < m_points.size(); ++i) {
            const SDL_FPoint a = ctx.WorldToDevice(pl.Apply(offset + m_points[i]));
            const SDL_FPoint b = ctx.WorldToDevice(pl.Apply(offset + m_points[i + 1]));
            // The outline shows on both sides, hence twice its width: a 0.1 line with a 0.05
            // outline is drawn 0.2 wide underneath.
            if (outline) ctx.Line(a, b, (lineWidth + 2 * outlineWidth) * ppu, line);
            ctx.Line(a, b, lineWidth * ppu, fill);
        }
        break;
    }
}

void ShapeRenderer::DrawPicture(DrawContext& ctx)
{
    const Placement pl = PlacementOf(transform());
    const float ppu = ctx.pixelsPerUnit();
    const Color own = color();
    const SDL_Color tint = ToSdlColor(own);
    // Pixels covered by one unit of the picture's box on each axis, used for radii; positions go
    // through unitToWorld, which keeps the sign and so mirrors them.
    const float sx = std::fabs(pl.scale.x * size.x) * ppu, sy = std::fabs(pl.scale.y * size.y) * ppu;
    const float turn = -std::atan2(pl.sn, pl.cs); // y flips on the way to the device
    auto unitToWorld = [&](Vec2 u) { return pl.Apply(offset + Vec2{u.x * size.x, u.y * size.y}); };
    std::vector<SDL_FPoint>& dev = ctx.points();
    for (const ShapePicture::Layer& layer : m_picture->layers()) {
        // A tinted layer takes the renderer's colour whole, alpha included. Others keep their own
        // colour and multiply the alphas, so 0.5 under a renderer at 0.5 shows at 0.25.
        const SDL_Color c = layer.tinted ? tint : ToSdlColor(layer.color.WithAlpha(layer.color.a * own.a));
        if (c.a == 0) continue;
        switch (layer.kind) {
        case ShapePicture::LayerKind::Ellipse: {
            const SDL_FPoint centre = ctx.WorldToDevice(unitToWorld(layer.center));
            const float rx = layer.radii.x * sx, ry = layer.radii.y * sy;
            if (std::fabs(rx - ry) < 0.25f)
                ctx.Circle(centre, rx, c);
            else
                ctx.Ellipse(centre, rx, ry, turn - layer.rotation * kDeg2Rad, c);
            break;
        }
        case ShapePicture::LayerKind::Ring:
            // Both radii use the horizontal scale, so a ring stays round even when the picture is
            // stretched.
            ctx.Ring(ctx.WorldToDevice(unitToWorld(layer.center)), layer.innerRadius * sx, layer.radii.x * sx,
                     c);
            break;
        case ShapePicture::LayerKind::Polygon:
            dev.resize(layer.points.size());
            for (size_t i = 0; i < layer.points.size(); ++i)
                dev[i] = ctx.WorldToDevice(unitToWorld(layer.points[i]));
            ctx.Convex(dev.data(), static_cast<int>(dev.size()), c);
            break;
        }
    }
}

} // namespace bc
