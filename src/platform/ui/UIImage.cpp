/*
 * Draws an interface image as flat-coloured convex polygons. Draw first combines the colours and
 * settles how much of the picture to show, then has BuildPicture or BuildShape describe it through
 * a Builder as pieces in the element's own space. Each piece is clipped to the filled part, mapped
 * to device pixels and handed to the DrawContext in the order it was built, so later pieces lie
 * over earlier ones. FollowFill carries state between draws: the fill last shown and when.
 */
#include "platform/ui/UIImage.h"

#include "platform/core/Engine.h"
#include "platform/detail/DrawContext.h"
#include "platform/render/ShapePicture.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {

Vec2 Dir(float degrees)
{
    return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
}

// Builds a picture as convex pieces in the element's own space.
class Builder {
public:
    Builder(std::vector<Vec2>& pts, std::vector<int>& firsts, std::vector<int>& counts,
            std::vector<Color>& shades, float devicePerUnit)
        : m_pts(pts), m_firsts(firsts), m_counts(counts), m_shades(shades), m_k(devicePerUnit)
    {
    }
    void Begin(float shade) { Begin(Color{shade, shade, shade, 1}); }
    /// A piece in its own colour, multiplied by the image's.
    void Begin(Color color)
    {
        // Begin records where the piece starts and its colour, End its point count, so the three
        // lists stay in step only if each Begin is matched by one End before the next.
        m_firsts.push_back(static_cast<int>(m_pts.size()));
        m_shades.push_back(color);
    }
    void Add(Vec2 p) { m_pts.push_back(p); }
    void End() { m_counts.push_back(static_cast<int>(m_pts.size()) - m_firsts.back()); }
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float shade = 1)
    {
        Begin(shade);
        Add(a);
        Add(b);
        Add(c);
        Add(d);
        End();
    }
    void Tri(Vec2 a, Vec2 b, Vec2 c, float shade = 1)
    {
        Begin(shade);
        Add(a);
        Add(b);
        Add(c);
        End();
    }
    void Box(Vec2 min, Vec2 max, float shade = 1) { Quad(min, {max.x, min.y}, max, {min.x, max.y}, shade); }
    void Ellipse(Vec2 c, float rx, float ry, float shade = 1)
    {
        // The segment count is taken from the larger radius in device pixels, not canvas units, so
        // it allows for the scale the image is drawn at.
        const int n = DrawContext::CircleSegments(std::max(rx, ry) * m_k);
        const Vec2* u = DrawContext::UnitCircle(n);
        Begin(shade);
        for (int i = 0; i < n; ++i)
            Add({c.x + u[i].x * rx, c.y + u[i].y * ry});
        End();
    }
    void Arc(Vec2 c, float r0, float r1, float fromDeg, float toDeg, float shade = 1)
    {
        // A band is not convex, so it is cut into quads, as many as its share of the full circle
        // needs: if a whole circle takes 36 segments, 100 degrees take 10.
        const int n = std::max(2, static_cast<int>(std::ceil(DrawContext::CircleSegments(r1 * m_k) *
                                                             (toDeg - fromDeg) / 360.0f)));
        for (int i = 0; i < n; ++i) {
            const Vec2 a = Dir(fromDeg + (toDeg - fromDeg) * float(i) / float(n));
            const Vec2 b = Dir(fromDeg + (toDeg - fromDeg) * float(i + 1) / float(n));
            Quad(c + a * r0, c + a * r1, c + b * r1, c + b * r0, shade);
        }
    }
    void Stroke(Vec2 a, Vec2 b, float width, float shade = 1)
    {
        const Vec2 d = (b - a).Normalized();
        const Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
        const Vec2 e = d * (width * 0.5f); // square ends, so joined strokes meet
        Quad(a - e + n, b + e + n, b + e - n, a - e - n, shade);
    }

private:
    // The lists belong to the caller and must outlive the builder.
    std::vector<Vec2>& m_pts;
    std::vector<int>& m_firsts;
    std::vector<int>& m_counts;
    std::vector<Color>& m_shades;
    float m_k;
};

// A layered picture over the rectangle's centred square.
void BuildPicture(Builder& b, const ShapePicture& picture, const UILocalRect& r, float devicePerUnit)
{
    const Vec2 c = r.center();
    const float s = std::min(r.width, r.height);
    // Layer coordinates count from the centre in sides of the square, so 0.5 reaches its edge;
    // BuildShape's P instead takes 0 to 1 from the lower left corner.
    auto P = [&](Vec2 u) { return Vec2{c.x + u.x * s, c.y + u.y * s}; };
    for (const ShapePicture::Layer& layer : picture.layers()) {
        switch (layer.kind) {
        case ShapePicture::LayerKind::Ellipse: {
            const float rx = layer.radii.x * s, ry = layer.radii.y * s;
            const int n = DrawContext::CircleSegments(std::max(rx, ry) * devicePerUnit);
            const Vec2* u = DrawContext::UnitCircle(n);
            const float cs = std::cos(layer.rotation * kDeg2Rad), sn = std::sin(layer.rotation * kDeg2Rad);
            const Vec2 o = P(layer.center);
            b.Begin(layer.color);
            for (int i = 0; i < n; ++i) {
                const float x = u[i].x * rx, y = u[i].y * ry;
                b.Add({o.x + x * cs - y * sn, o.y + x * sn + y * cs});
            }
            b.End();
            break;
        }
        case ShapePicture::LayerKind::Ring: {
            const Vec2 o = P(layer.center);
            const float r0 = layer.innerRadius * s, r1 = layer.radii.x * s;
            const int n = DrawContext::CircleSegments(r1 * devicePerUnit);
            const Vec2* u = DrawContext::UnitCircle(n);
            for (int i = 0; i < n; ++i) {
                const Vec2 a = u[i], d = u[(i + 1) % n];
                b.Begin(layer.color);
                b.Add(o + a * r0);
                b.Add(o + a * r1);
                b.Add(o + d * r1);
                b.Add(o + d * r0);
                b.End();
            }
            break;
        }
        case ShapePicture::LayerKind::Polygon:
            // Goes out as one piece, so the points must outline a convex polygon.
            b.Begin(layer.color);
            for (const Vec2& p : layer.points)
                b.Add(P(p));
            b.End();
            break;
        }
    }
}

void BuildShape(Builder& b, const Sprite& sprite, const UILocalRect& r)
{
    const Vec2 c = r.center();
    const float s = std::min(r.width, r.height);
    // Icons keep their proportions: unit coordinates over the centred square.
    auto P = [&](float u, float v) { return Vec2{c.x + (u - 0.5f) * s, c.y + (v - 0.5f) * s}; };
    switch (sprite.shape) {
    case SpriteShape::Rect:
        b.Box(r.min(), r.max());
        break;
    case SpriteShape::RoundedRect: {
        const float rad = std::clamp(sprite.cornerRadius, 0.0f, s * 0.5f);
        if (rad <= 0) {
            b.Box(r.min(), r.max());
            break;
        }
        // Corner centres run counter-clockwise from the top right, in step with the 90 * k below:
        // corner 0 sweeps 0 to 90 degrees, corner 1 sweeps 90 to 180. Another order would make the
        // outline cross itself.
        const Vec2 corners[4] = {{r.x + r.width - rad, r.y + r.height - rad},
                                 {r.x + rad, r.y + r.height - rad},
                                 {r.x + rad, r.y + rad},
                                 {r.x + r.width - rad, r.y + rad}};
        // Six steps give seven points per corner, 28 in all; the straight edges arise between one
        // corner's last point and the next one's first.
        const int per = 6;
        b.Begin(1);
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= per; ++i)
                b.Add(corners[k] + Dir(90.0f * float(k) + 90.0f * float(i) / per) * rad);
        b.End();
        break;
    }
    case SpriteShape::Circle:
        b.Ellipse(c, r.width * 0.5f, r.height * 0.5f);
        break;
    case SpriteShape::Ring:
        b.Arc(c, s * 0.35f, s * 0.5f, 0, 360);
        break;
    case SpriteShape::Star: {
        const float ro = s * 0.5f, ri = ro * 0.42f;
        Vec2 inner[5], outer[5];
        for (int i = 0; i < 5; ++i) {
            outer[i] = c + Dir(90.0f + 72.0f * float(i)) * ro;
            inner[i] = c + Dir(90.0f + 36.0f + 72.0f * float(i)) * ri;
        }
        // A star is not convex, so a pentagon is drawn first and one triangle added per tip. Tip 0
        // at 90 degrees sits between inner point 4, at 414 or 54 degrees, and inner point 0 at
        // 126.
        b.Begin(1);
        for (const Vec2& p : inner)
            b.Add(p);
        b.End();
        for (int i = 0; i < 5; ++i)
            b.Tri(outer[i], inner[(i + 4) % 5], inner[i]);
        break;
    }
    case SpriteShape::Triangle:
        b.Tri(P(0.18f, 0.1f), P(0.9f, 0.5f), P(0.18f, 0.9f));
        break;
    case SpriteShape::ArrowLeft:
        b.Tri(P(0.1f, 0.5f), P(0.5f, 0.1f), P(0.5f, 0.9f));
        // The shaft begins at 0.48, just inside the head's base at 0.5, so no seam shows between
        // them.
        b.Box(P(0.48f, 0.38f), P(0.9f, 0.62f));
        break;
    case SpriteShape::ArrowRight:
        b.Tri(P(0.9f, 0.5f), P(0.5f, 0.9f), P(0.5f, 0.1f));
        b.Box(P(0.1f, 0.38f), P(0.52f, 0.62f));
        break;
    case SpriteShape::Check:
        b.Stroke(P(0.15f, 0.52f), P(0.4f, 0.27f), s * 0.14f);
        b.Stroke(P(0.4f, 0.27f), P(0.86f, 0.78f), s * 0.14f);
        break;
    case SpriteShape::Cross:
        b.Stroke(P(0.22f, 0.22f), P(0.78f, 0.78f), s * 0.14f);
        b.Stroke(P(0.22f, 0.78f), P(0.78f, 0.22f), s * 0.14f);
        break;
    case SpriteShape::Plus:
        b.Box(P(0.42f, 0.15f), P(0.58f, 0.85f));
        // The side arms stop at the upright's edges, so the centre is covered once and a
        // translucent tint is not blended twice there.
        b.Box(P(0.15f, 0.42f), P(0.42f, 0.58f));
        b.Box(P(0.58f, 0.42f), P(0.85f, 0.58f));
        break;
    case SpriteShape::Coin:
        // The darker disc comes first; the brighter one over it leaves a rim 0.11 of the square
        // wide.
        b.Ellipse(c, s * 0.5f, s * 0.5f, 0.7f);
        b.Ellipse(c, s * 0.39f, s * 0.39f, 1.0f);
        break;
    case SpriteShape::Speaker:
    case SpriteShape::SpeakerOff:
        b.Box(P(0.12f, 0.36f), P(0.3f, 0.64f));
        b.Quad(P(0.3f, 0.36f), P(0.55f, 0.12f), P(0.55f, 0.88f), P(0.3f, 0.64f));
        if (sprite.shape == SpriteShape::Speaker) {
            b.Arc(P(0.55f, 0.5f), s * 0.12f, s * 0.18f, -50, 50);
            b.Arc(P(0.55f, 0.5f), s * 0.26f, s * 0.32f, -50, 50);
        } else {
            b.Stroke(P(0.66f, 0.36f), P(0.9f, 0.64f), s * 0.08f);
            b.Stroke(P(0.66f, 0.64f), P(0.9f, 0.36f), s * 0.08f);
        }
        break;
    case SpriteShape::Vibrate:
    case SpriteShape::VibrateOff:
        b.Box(P(0.36f, 0.12f), P(0.64f, 0.88f));
        b.Box(P(0.18f, 0.32f), P(0.24f, 0.68f));
        b.Box(P(0.76f, 0.32f), P(0.82f, 0.68f));
        if (sprite.shape == SpriteShape::VibrateOff) b.Stroke(P(0.14f, 0.1f), P(0.86f, 0.9f), s * 0.08f);
        break;
    case SpriteShape::Gear:
        b.Arc(c, s * 0.17f, s * 0.33f, 0, 360);
        for (int i = 0; i < 8; ++i) {
            const Vec2 d = Dir(45.0f * float(i)), n{-d.y, d.x};
            const float hw = s * 0.07f;
            b.Quad(c + d * (s * 0.3f) - n * hw, c + d * (s * 0.47f) - n * hw, c + d * (s * 0.47f) + n * hw,
                   c + d * (s * 0.3f) + n * hw);
        }
        break;
    case SpriteShape::Replay: {
        // Leaves a gap from 340 round to 70 degrees; the arrowhead sits at its 70 degree end, on
        // the band's middle radius (0.32, between 0.26 and 0.38).
        b.Arc(c, s * 0.26f, s * 0.38f, 70, 340);
        const Vec2 tip = c + Dir(70) * (s * 0.32f);
        b.Tri(tip + Vec2{s * 0.02f, s * 0.16f}, tip + Vec2{-s * 0.2f, -s * 0.02f},
              tip + Vec2{s * 0.12f, -s * 0.14f});
        break;
    }
    case SpriteShape::Lock:
        b.Box(P(0.2f, 0.1f), P(0.8f, 0.56f));
        b.Arc(P(0.5f, 0.56f), s * 0.14f, s * 0.22f, 0, 180);
        break;
    }
}

} // namespace

// Advances the shown fill by the real time since the last call, so the pace does not depend on the
// frame rate. With a time constant of 0.2 s, 0.1 s covers about 39% of the gap: 0.2 heading for
// 0.8 becomes about 0.44. An image left undrawn for a while catches up at its next draw.
float UIImage::FollowFill()
{
    const double now = engine().time().realtimeSinceStartup();
    // A negative value marks an image not drawn yet, which starts at its set fill rather than
    // easing up from nothing.
    if (fillFollowSeconds <= 0 || m_shownFill < 0) {
        m_shownFill = m_fillAmount;
    } else {
        const float dt = float(std::max(0.0, now - m_shownAt));
        m_shownFill += (m_fillAmount - m_shownFill) * (1 - std::exp(-dt / fillFollowSeconds));
        // The exponential never quite arrives, so the last 0.002 is jumped; this also lets a full
        // gauge reach 1 and skip the clipping.
        if (std::fabs(m_fillAmount - m_shownFill) < 0.002f) m_shownFill = m_fillAmount;
    }
    m_shownAt = now;
    return m_shownFill;
}

void UIImage::Draw(DrawContext& ctx, const UILocalRect& rect, const Affine2& toDevice, float alpha)
{
    const Color base{m_color.r * m_sprite.tint.r, m_color.g * m_sprite.tint.g, m_color.b * m_sprite.tint.b,
                     m_color.a * m_sprite.tint.a * alpha};
    if (base.a <= 0.001f || rect.width <= 0 || rect.height <= 0) return;
    const bool filled = m_fillMethod != ImageFillMethod::None;
    const float f = filled ? FollowFill() : m_fillAmount;
    // Tested after FollowFill, so the ease goes on even while nothing shows.
    if (filled && f <= 0) return;

    m_points.clear();
    std::vector<int>& firsts = m_firsts;
    std::vector<int>& counts = m_counts;
    std::vector<Color>& shades = m_shades;
    firsts.clear();
    counts.clear();
    shades.clear();
    const float devicePerUnit = std::max(toDevice.ScaleX(), toDevice.ScaleY());
    Builder b(m_points, firsts, counts, shades, devicePerUnit);
    if (m_sprite.picture)
        BuildPicture(b, *m_sprite.picture, rect, devicePerUnit);
    else
        BuildShape(b, m_sprite, rect);

    // The fill as at most two clipping wedges or one half-plane (normal, offset).
    struct Cut {
        // A point p stays when Dot(n, p) <= d for each plane; with planes at 0 the piece is drawn
        // whole.
        Vec2 n[2];
        float d[2];
        int planes;
    };
    Cut cuts[2];
    int cutCount = 1;
    cuts[0].planes = 0;
    if (filled && f < 1.0f) {
        switch (m_fillMethod) {
        case ImageFillMethod::Horizontal:
            // For x = -50, width 100 and a fill of 0.25, origin 1 keeps x >= 25 and origin 0 keeps
            // x <= -25.
            if (m_fillOrigin == 1)
                cuts[0] = {{{-1, 0}}, {-(rect.x + rect.width * (1 - f))}, 1};
            else
                cuts[0] = {{{1, 0}}, {rect.x + rect.width * f}, 1};
            break;
        case ImageFillMethod::Vertical:
            if (m_fillOrigin == 1)
                cuts[0] = {{{0, -1}}, {-(rect.y + rect.height * (1 - f))}, 1};
            else
                cuts[0] = {{{0, 1}}, {rect.y + rect.height * f}, 1};
            break;
        case ImageFillMethod::Radial360: {
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            const float start = kStart[std::clamp(m_fillOrigin, 0, 3)];
            const float sweep = 360.0f * f;
            // As a counter-clockwise interval [lo, hi] in the y-up space.
            const float lo = fillClockwise ? start - sweep : start;
            const Vec2 c = rect.center();
            // Two half-planes can bound at most 180 degrees, so a longer sweep is split in two:
            // -180 to 0 and 0 to 90 in the example above.
            const float half = std::min(sweep, 180.0f);
            auto wedge = [&](float a0, float a1) {
                // Inside: left of the ray at a0 and right of the ray at a1.
                const Vec2 d0 = Dir(a0), d1 = Dir(a1);
                const Vec2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
                return Cut{{n0, n1}, {Vec2::Dot(n0, c), Vec2::Dot(n1, c)}, 2};
            };
            cuts[0] = wedge(lo, lo + half);
            if (sweep > 180.0f) {
                cuts[1] = wedge(lo + half, lo + sweep);
                cutCount = 2;
            }
            break;
        }
        case ImageFillMethod::None:
            break;
        }
    }

    std::vector<SDL_FPoint>& dev = ctx.points();
    for (size_t p = 0; p < firsts.size(); ++p) {
        const Color& piece = shades[p];
        const Color shaded{base.r * piece.r, base.g * piece.g, base.b * piece.b, base.a * piece.a};
        const SDL_Color sc = ToSdlColor(shaded);
        for (int k = 0; k < cutCount; ++k) {
            const Cut& cut = cuts[k];
            const int n0 = counts[p];
            m_clipA.assign(m_points.begin() + firsts[p], m_points.begin() + firsts[p] + n0);
            int n = n0;
            for (int plane = 0; plane < cut.planes && n >= 3; ++plane) {
                // Clipping a convex polygon by one line adds at most one point, so this is ample
                // room for the result.
                m_clipB.resize(static_cast<size_t>(n) * 2 + 2);
                n = ClipConvexHalfPlane(m_clipA.data(), n, cut.n[plane], cut.d[plane], m_clipB.data());
                // The result becomes the input, so the second plane cuts what the first one left.
                m_clipA.assign(m_clipB.begin(), m_clipB.begin() + n);
            }
            // Nothing of this piece lies in this cut, but the next wedge may still hold some.
            if (n < 3) continue;
            dev.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const Vec2 q = toDevice.Apply(m_clipA[static_cast<size_t>(i)]);
                dev[static_cast<size_t>(i)] = {q.x, q.y};
            }
            ctx.Convex(dev.data(), n, sc);
        }
    }
}

} // namespace bc
