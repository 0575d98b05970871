/*
 * Draws a rectangle as a 3×3 grid of coloured vertices and sends it to the draw context as
 * triangles, which blend the colours between the vertices. GetWorldBounds gives the box for the
 * renderer's visibility test, and DrawWorld then places the corners, shades the grid and emits its
 * cells. Both branch on fillView, which takes the corners from the picture instead of the
 * transform.
 */
#include "platform/render/GradientRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/detail/DrawContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bc {

bool GradientRenderer::GetWorldBounds(WorldBounds& out) const
{
    const Vec3 p = transform().position();
    if (fillView) {
        // Never culled: it covers whatever the camera shows.
        constexpr float kEverywhere = 1e7f;
        out = {p.xy() - Vec2{kEverywhere, kEverywhere}, p.xy() + Vec2{kEverywhere, kEverywhere}, p.z};
        return true;
    }
    const Vec2 s = transform().lossyScale().xy();
    // Radius of a circle that holds the rectangle at any rotation: the offset's length plus half
    // the diagonal, times the larger scale. Size 3×4 without offset at scale 2 gives 2.5 × 2 = 5.
    const float r = (offset.Length() + 0.5f * std::sqrt(size.x * size.x + size.y * size.y)) *
                    std::max(std::fabs(s.x), std::fabs(s.y));
    out = {p.xy() - Vec2{r, r}, p.xy() + Vec2{r, r}, p.z};
    return true;
}

void GradientRenderer::DrawWorld(DrawContext& ctx)
{
    // Corners of the rectangle in device pixels: top-left, top-right, bottom-right, bottom-left.
    std::array<SDL_FPoint, 4> corner;
    if (fillView) {
        const SDL_Rect r = ctx.PictureRect();
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        corner = {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}};
    } else {
        const Vec2 h = size * 0.5f;
        // Local y points up, so +h.y is the top edge. The order must match `corner`, because at()
        // takes 0–1 as the top edge and 3–2 as the bottom.
        const Vec2 local[4] = {offset + Vec2{-h.x, h.y}, offset + Vec2{h.x, h.y}, offset + Vec2{h.x, -h.y},
                               offset + Vec2{-h.x, -h.y}};
        for (int i = 0; i < 4; ++i)
            corner[size_t(i)] =
                ctx.WorldToDevice(transform().TransformPoint({local[i].x, local[i].y, 0}).xy());
    }
    auto at = [&](float u, float v) { // u across from the left, v down from the top
        const SDL_FPoint top{corner[0].x + (corner[1].x - corner[0].x) * u,
                             corner[0].y + (corner[1].y - corner[0].y) * u};
        const SDL_FPoint bottom{corner[3].x + (corner[2].x - corner[3].x) * u,
                                corner[3].y + (corner[2].y - corner[3].y) * u};
        return SDL_FPoint{top.x + (bottom.x - top.x) * v, top.y + (bottom.y - top.y) * v};
    };
    const Color base = color();
    const float us[3] = {0, 0.5f, 1};
    // Kept off both edges, so neither band of cells collapses to zero height.
    const float vs[3] = {0, std::clamp(middle, 0.01f, 0.99f), 1};
    const float rowShade[3] = {topShade, 0, bottomShade};
    const float columnShade[3] = {sideShade, 0, sideShade};
    SDL_Vertex grid[3][3];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // The two shades multiply what each leaves of the colour: 0.4 with 0.5 gives 1 − 0.6 ×
            // 0.5 = 0.7, so shades within 0..1 never add up past 1.
            const float shade = 1 - (1 - rowShade[row]) * (1 - columnShade[column]);
            grid[row][column] = {
                at(us[column], vs[row]), ToSdlColor(TowardsOpaqueBlack(base, shade)), {0, 0}};
        }
    std::vector<SDL_Vertex>& out = ctx.vertices();
    // The buffer belongs to the context and may still hold earlier vertices.
    out.clear();
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const SDL_Vertex& a = grid[row][column];
            const SDL_Vertex& b = grid[row][column + 1];
            const SDL_Vertex& c = grid[row + 1][column + 1];
            const SDL_Vertex& d = grid[row + 1][column];
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    ctx.Triangles(out.data(), int(out.size()));
}

} // namespace bc
