#pragma once
#include <SDL.h>

#include <cstdint>

namespace bc::raster {

/// A 32-bit ARGB8888 pixel buffer (0xAARRGGBB words) with a clip rectangle, half-open, in pixels.
struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0; ///< pixels per row
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

/// A target over a whole ARGB8888 surface, clipped to the surface.
[[nodiscard]] Target SurfaceTarget(SDL_Surface* surface);

[[nodiscard]] constexpr uint32_t Pack(SDL_Color c)
{
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
}

/// Fills the clip rectangle with one opaque colour (alpha is ignored: the picture stays opaque).
void Clear(const Target& t, SDL_Color color);

/// Fills a convex polygon of either winding with one colour, alpha-blended. A pixel is covered when
/// its centre lies inside (left and top edges inclusive), so polygons sharing an edge never overlap.
void FillConvex(const Target& t, const SDL_FPoint* points, int count, SDL_Color color);

/// Fills triangles (count is a multiple of 3) with colours interpolated across each one.
void FillTriangles(const Target& t, const SDL_Vertex* vertices, int count);

/// Draws an ARGB8888 image into dst, nearest-neighbour scaled when the sizes differ, each pixel
/// multiplied by mod and alpha-blended.
void Blit(const Target& t, const uint32_t* src, int srcW, int srcH, int srcPitch, const SDL_FRect& dst,
          SDL_Color mod);

} // namespace bc::raster
