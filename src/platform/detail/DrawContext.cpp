/*
 * Turns circles, ellipses, rings and lines into convex polygons in device pixels and hands them to
 * the device to fill. Round shapes pick a segment count from their radius and scale a precomputed
 * unit circle with that many points. Clipping is a stack over an optional base rectangle, and each
 * change is passed to the device at once.
 */
#include "platform/detail/DrawContext.h"

#include <array>
#include <cmath>

namespace bc {

namespace {
// Must stay ascending: CircleSegments takes the first count that is large enough.
constexpr std::array<int, 9> kSegmentCounts = {8, 12, 16, 20, 24, 32, 40, 48, 64};

struct CircleTables {
    std::array<std::vector<Vec2>, kSegmentCounts.size()> tables;
    CircleTables()
    {
        for (size_t t = 0; t < kSegmentCounts.size(); ++t) {
            const int n = kSegmentCounts[t];
            tables[t].resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const float a = 2.0f * kPi * float(i) / float(n);
                tables[t][static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
            }
        }
    }
};

const CircleTables& Tables()
{
    static const CircleTables tables; // computed once, read-only afterwards
    return tables;
}
} // namespace

int DrawContext::CircleSegments(float radiusPixels)
{
    // Aims at edges of about 5 pixels: radius 20 has a circumference of about 126, which asks for
    // 25.1 segments and gets 32. Beyond a radius of about 51 the count stays at 64 and the edges
    // grow longer.
    const float wanted = 2.0f * kPi * radiusPixels / 5.0f;
    for (int n : kSegmentCounts)
        if (float(n) >= wanted) return n;
    return kSegmentCounts.back();
}

const Vec2* DrawContext::UnitCircle(int segments)
{
    for (size_t t = 0; t < kSegmentCounts.size(); ++t)
        if (kSegmentCounts[t] == segments) return Tables().tables[t].data();
    // A count that is not in the list gets the 64-point table, so callers should pass only what
    // CircleSegments returned.
    return Tables().tables.back().data();
}

void DrawContext::Circle(SDL_FPoint c, float radius, SDL_Color color)
{
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0) || color.a == 0) return;
    const int n = CircleSegments(radius);
    const Vec2* unit = UnitCircle(n);
    m_points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        m_points[static_cast<size_t>(i)] = {c.x + unit[i].x * radius, c.y + unit[i].y * radius};
    m_device.FillConvex(m_points.data(), n, color);
}

void DrawContext::Ellipse(SDL_FPoint c, float rx, float ry, float angle, SDL_Color color)
{
    if (!(rx > 0) || !(ry > 0) || color.a == 0) return;
    const int n = CircleSegments(std::max(rx, ry));
    const Vec2* unit = UnitCircle(n);
    const float cs = std::cos(angle), sn = std::sin(angle);
    m_points.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Scaled along its own axes first, then turned; the other way round would skew the
        // ellipse.
        const float x = unit[i].x * rx, y = unit[i].y * ry;
        m_points[static_cast<size_t>(i)] = {c.x + x * cs - y * sn, c.y + x * sn + y * cs};
    }
    m_device.FillConvex(m_points.data(), n, color);
}

void DrawContext::Ring(SDL_FPoint c, float innerRadius, float outerRadius, SDL_Color color)
{
    if (!(outerRadius > innerRadius) || color.a == 0) return;
    if (innerRadius <= 0) {
        Circle(c, outerRadius, color);
        return;
    }
    const int n = CircleSegments(outerRadius);
    const Vec2* u = UnitCircle(n);
    // A ring is not convex, so it is filled as one quad per segment; the remainder closes the last
    // quad onto the first point.
    for (int i = 0; i < n; ++i) {
        const Vec2 a = u[i], b = u[(i + 1) % n];
        const SDL_FPoint quad[4] = {{c.x + a.x * innerRadius, c.y + a.y * innerRadius},
                                    {c.x + a.x * outerRadius, c.y + a.y * outerRadius},
                                    {c.x + b.x * outerRadius, c.y + b.y * outerRadius},
                                    {c.x + b.x * innerRadius, c.y + b.y * innerRadius}};
        m_device.FillConvex(quad, 4, color);
    }
}

void DrawContext::Line(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color color)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Too short to have a direction: dividing by the length would give huge or NaN normals.
    if (len < 1e-4f || !(width > 0)) return;
    // The normal, half the width long. From (0,0) to (10,0) with width 2 it is (0,1), so the quad
    // spans y from -1 to 1.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const SDL_FPoint quad[4] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    m_device.FillConvex(quad, 4, color);
}

void DrawContext::ResetClip(const SDL_Rect* base)
{
    // Drops pushes left over from before, so nesting starts again from the new base.
    m_clips.clear();
    m_hasBase = base != nullptr;
    if (base) m_base = *base;
    m_device.SetClip(base);
}

void DrawContext::PushClip(const SDL_Rect& rect)
{
    SDL_Rect r = rect;
    const SDL_Rect* outer = !m_clips.empty() ? &m_clips.back() : (m_hasBase ? &m_base : nullptr);
    // Without overlap the clip becomes an empty rectangle at the outer one's corner. It is still
    // pushed, so that each PopClip matches its PushClip.
    if (outer && !SDL_IntersectRect(outer, &rect, &r)) r = {outer->x, outer->y, 0, 0};
    m_clips.push_back(r);
    m_device.SetClip(&r);
}

void DrawContext::PopClip()
{
    // An extra pop is ignored and leaves the base clip in force.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    if (!m_clips.empty())
        m_device.SetClip(&m_clips.back());
    else
        m_device.SetClip(m_hasBase ? &m_base : nullptr);
}

} // namespace bc
