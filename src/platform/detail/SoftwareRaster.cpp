/*
 * Fills convex polygons, triangles and images into 32-bit ARGB pixels on the CPU, limited to the
 * target's clip rectangle. Polygon and triangle fills share one row walker, RasterConvex, which
 * decides coverage and hands each clipped span to a callback that writes the pixels, so flat and
 * shaded shapes cover pixels by the same rule. Blit works out its own rectangle and samples the
 * source directly. Translucent pixels from each of these paths end in BlendPixel. Nothing is kept
 * between calls; the target's clip rectangle must lie within its buffer, because the writes are
 * checked against nothing else.
 */
#include "platform/detail/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

namespace bc::raster {

namespace {

// Source-over blend of one pixel. Divides by 256 instead of 255 for speed (at most one step off);
// opaque sources and opaque destinations are exact.
inline uint32_t BlendPixel(uint32_t dst, uint32_t srcRgb, uint32_t a)
{
    // Red and blue share one multiplication: each weighted sum is at most 255 * 255 = 65025, which
    // fits in 16 bits, so blue can't carry into red. White over black at a = 128 gives 255 * 128
    // >> 8 = 127.
    const uint32_t ia = 255 - a;
    const uint32_t rb = (((dst & 0xFF00FFu) * ia + (srcRgb & 0xFF00FFu) * a) >> 8) & 0xFF00FFu;
    const uint32_t g = (((dst & 0x00FF00u) * ia + (srcRgb & 0x00FF00u) * a) >> 8) & 0x00FF00u;
    const uint32_t da = dst >> 24;
    // An opaque destination stays opaque. Otherwise the coverage left over is added, rounded: a =
    // 128 over da = 128 gives 128 + (128 * 127 + 127) / 255 = 192.
    const uint32_t oa = da == 255 ? 255 : a + (da * ia + 127) / 255;
    return (oa << 24) | rb | g;
}

inline void FlatSpan(uint32_t* row, int x0, int x1, uint32_t rgb, uint32_t a)
{
    // Written directly because the blend's division by 256 would turn 255 into 254.
    if (a >= 255) {
        std::fill(row + x0, row + x1, 0xFF000000u | rgb);
        return;
    }
    for (int x = x0; x < x1; ++x)
        row[x] = BlendPixel(row[x], rgb, a);
}

inline int CeilHalf(float v)
{
    // Index of the first pixel whose centre is at or after v: 2.5 gives 2, 2.6 gives 3. Using it
    // for both ends of a span makes the span half-open.
    return static_cast<int>(std::ceil(v - 0.5f));
}

// x of the edge p→q (p above q) at height y. Computed the same way for both polygons sharing the
// edge, so their spans meet exactly.
inline float EdgeX(const SDL_FPoint& p, const SDL_FPoint& q, float y)
{
    return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

// Walks the rows of a convex polygon and hands each covered span [x0, x1) of row y to span().
template <class Span> void RasterConvex(const Target& t, const SDL_FPoint* pts, int n, Span&& span)
{
    if (n < 3) return;
    int top = 0, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (pts[i].y < pts[top].y) top = i;
        if (pts[i].y > pts[bottom].y) bottom = i;
    }
    const float ymin = pts[top].y, ymax = pts[bottom].y;
    // The negated comparison also rejects a NaN height, not just a flat polygon.
    if (!(ymax > ymin) || !std::isfinite(ymin) || !std::isfinite(ymax)) return;
    // Clamped before the cast, since converting a float outside int's range is undefined. Heights
    // 1.2 to 3.5 cover rows 1 and 2; the centre of row 3 lies on the bottom edge and is left out.
    const int rowStart = std::max(t.clipY0, CeilHalf(std::max(ymin, -1e6f)));
    const int rowEnd = std::min(t.clipY1, CeilHalf(std::min(ymax, 1e6f)));
    if (rowStart >= rowEnd) return;
    auto next = [n](int i) { return i + 1 == n ? 0 : i + 1; };
    auto prev = [n](int i) { return i == 0 ? n - 1 : i - 1; };
    int a = top, b = top; // a walks forwards, b backwards, both downwards
    for (int y = rowStart; y < rowEnd; ++y) {
        const float yc = y + 0.5f;
        // Skips edges that end at or above this row's centre, horizontal ones included, so EdgeX
        // gets an edge with a height to divide by.
        while (a != bottom && pts[next(a)].y <= yc)
            a = next(a);
        while (b != bottom && pts[prev(b)].y <= yc)
            b = prev(b);
        if (a == bottom || b == bottom) break;
        const float xa = EdgeX(pts[a], pts[next(a)], yc);
        const float xb = EdgeX(pts[b], pts[prev(b)], yc);
        // Which chain is on the left depends on the winding, so the two are sorted here.
        const float xl = std::min(xa, xb), xr = std::max(xa, xb);
        const int x0 = std::max(t.clipX0, CeilHalf(std::max(xl, -1e6f)));
        const int x1 = std::min(t.clipX1, CeilHalf(std::min(xr, 1e6f)));
        if (x0 < x1) span(y, x0, x1);
    }
}

void GouraudTriangle(const Target& t, const SDL_Vertex* v)
{
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    const float e1x = v[1].position.x - x0, e1y = v[1].position.y - y0;
    const float e2x = v[2].position.x - x0, e2y = v[2].position.y - y0;
    const float det = e1x * e2y - e2x * e1y;
    // det is twice the signed area; a triangle this thin has no usable colour gradient.
    if (std::fabs(det) < 1e-6f) return;
    float base[4], dx[4], dy[4];
    const SDL_Color c[3] = {v[0].color, v[1].color, v[2].color};
    const float ch[3][4] = {{float(c[0].r), float(c[0].g), float(c[0].b), float(c[0].a)},
                            {float(c[1].r), float(c[1].g), float(c[1].b), float(c[1].a)},
                            {float(c[2].r), float(c[2].g), float(c[2].b), float(c[2].a)}};
    // Solves for each channel's change per pixel in x and y. With corners (0,0), (10,0), (0,10)
    // and red 0, 100, 0, det is 100, dx is 10 and dy is 0.
    for (int k = 0; k < 4; ++k) {
        const float d1 = ch[1][k] - ch[0][k], d2 = ch[2][k] - ch[0][k];
        base[k] = ch[0][k];
        dx[k] = (d1 * e2y - d2 * e1y) / det;
        dy[k] = (d2 * e1x - d1 * e2x) / det;
    }
    const SDL_FPoint pts[3] = {v[0].position, v[1].position, v[2].position};
    RasterConvex(t, pts, 3, [&](int y, int xs, int xe) {
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        // Sampled at the centre of the span's first pixel after clipping; the loop then only adds
        // dx for each further pixel.
        const float px = xs + 0.5f - x0, py = y + 0.5f - y0;
        float f[4];
        for (int k = 0; k < 4; ++k)
            f[k] = base[k] + dx[k] * px + dy[k] * py;
        for (int x = xs; x < xe; ++x) {
            // Clamped because the repeated additions can drift slightly outside 0 to 255.
            auto q = [](float value) {
                return static_cast<uint32_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
            };
            const uint32_t a = q(f[3]);
            if (a != 0) {
                const uint32_t rgb = (q(f[0]) << 16) | (q(f[1]) << 8) | q(f[2]);
                row[x] = a >= 255 ? 0xFF000000u | rgb : BlendPixel(row[x], rgb, a);
            }
            for (int k = 0; k < 4; ++k)
                f[k] += dx[k];
        }
    });
}

inline bool SameColor(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

} // namespace

Target SurfaceTarget(SDL_Surface* surface)
{
    Target t;
    t.pixels = static_cast<uint32_t*>(surface->pixels);
    t.width = surface->w;
    t.height = surface->h;
    // SDL gives the pitch in bytes, Target counts pixels of four bytes.
    t.pitch = surface->pitch / 4;
    t.clipX1 = surface->w;
    t.clipY1 = surface->h;
    return t;
}

void Clear(const Target& t, SDL_Color color)
{
    const uint32_t px = 0xFF000000u | (Pack(color) & 0xFFFFFFu);
    for (int y = t.clipY0; y < t.clipY1; ++y) {
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        std::fill(row + t.clipX0, row + t.clipX1, px);
    }
}

void FillConvex(const Target& t, const SDL_FPoint* points, int count, SDL_Color color)
{
    if (color.a == 0) return;
    const uint32_t rgb = Pack(color) & 0xFFFFFFu;
    const uint32_t a = color.a;
    RasterConvex(t, points, count, [&](int y, int x0, int x1) {
        FlatSpan(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch, x0, x1, rgb, a);
    });
}

void FillTriangles(const Target& t, const SDL_Vertex* vertices, int count)
{
    // One or two leftover vertices are ignored: a count of 7 draws two triangles.
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex* v = vertices + i;
        if (SameColor(v[0].color, v[1].color) && SameColor(v[0].color, v[2].color)) {
            const SDL_FPoint pts[3] = {v[0].position, v[1].position, v[2].position};
            FillConvex(t, pts, 3, v[0].color);
        } else {
            GouraudTriangle(t, v);
        }
    }
}

void Blit(const Target& t, const uint32_t* src, int srcW, int srcH, int srcPitch, const SDL_FRect& dst,
          SDL_Color mod)
{
    // Written as negated comparisons so that a NaN size is rejected too.
    if (mod.a == 0 || srcW <= 0 || srcH <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
    const int dx0 = static_cast<int>(std::lround(dst.x)), dy0 = static_cast<int>(std::lround(dst.y));
    // A very thin image still gets one pixel: a width of 0.3 rounds to 0 and is raised to 1.
    const int dw = std::max(1, static_cast<int>(std::lround(dst.w))),
              dh = std::max(1, static_cast<int>(std::lround(dst.h)));
    const int x0 = std::max(t.clipX0, dx0), x1 = std::min(t.clipX1, dx0 + dw);
    const int y0 = std::max(t.clipY0, dy0), y1 = std::min(t.clipY1, dy0 + dh);
    if (x0 >= x1 || y0 >= y1) return;
    const bool scaled = dw != srcW || dh != srcH;
    // Adding 1 makes a modulation of 255 an exact identity under the shift: 200 * 256 >> 8 = 200.
    const uint32_t mr = mod.r + 1, mg = mod.g + 1, mb = mod.b + 1, ma = mod.a + 1;
    for (int y = y0; y < y1; ++y) {
        // Samples at pixel centres, measured from the unclipped origin so that clipping doesn't
        // shift the picture. Two source rows over four give 0, 0, 1, 1; the min guards the last
        // row against rounding.
        const int sy = scaled ? std::min(srcH - 1, static_cast<int>((y - dy0 + 0.5f) * srcH / dh)) : y - dy0;
        const uint32_t* srow = src + static_cast<ptrdiff_t>(sy) * srcPitch;
        uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
        for (int x = x0; x < x1; ++x) {
            const int sx =
                scaled ? std::min(srcW - 1, static_cast<int>((x - dx0 + 0.5f) * srcW / dw)) : x - dx0;
            const uint32_t s = srow[sx];
            const uint32_t a = ((s >> 24) * ma) >> 8;
            if (a == 0) continue;
            const uint32_t r = (((s >> 16) & 0xFF) * mr) >> 8;
            const uint32_t g = (((s >> 8) & 0xFF) * mg) >> 8;
            const uint32_t b = ((s & 0xFF) * mb) >> 8;
            const uint32_t rgb = (r << 16) | (g << 8) | b;
            row[x] = a >= 255 ? 0xFF000000u | rgb : BlendPixel(row[x], rgb, a);
        }
    }
}

} // namespace bc::raster
