#pragma once
#include "platform/core/Math.h"
#include "platform/render/RenderStats.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bc {

/// Colour 0..1 → 8-bit colour, clamped.
[[nodiscard]] inline SDL_Color ToSdlColor(Color c)
{
    auto q = [](float v) { return static_cast<Uint8>(math::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

/// A picture held in memory (ARGB8888), such as a rasterised text: white glyphs with alpha, tinted
/// when drawn. The accelerated device uploads it to a texture on first use.
class Bitmap {
public:
    /// Takes ownership of the surface, which must be ARGB8888.
    explicit Bitmap(SDL_Surface* surface);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    [[nodiscard]] int width() const { return m_surface ? m_surface->w : 0; }
    [[nodiscard]] int height() const { return m_surface ? m_surface->h : 0; }
    [[nodiscard]] SDL_Surface* surface() const { return m_surface; }
    [[nodiscard]] size_t Bytes() const
    {
        return m_surface ? static_cast<size_t>(m_surface->pitch) * m_surface->h : 0;
    }

private:
    friend class GpuRenderDevice;
    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::weak_ptr<const void> m_textureOwner; // expires with the SDL renderer (or a device reset)
};

/// Draws 2D primitives in output pixels (origin top-left, y down). Two back-ends: the accelerated
/// SDL renderer of a window, and a software rasteriser writing straight into a surface (headless
/// runs and machines without a GPU), which is several times faster than SDL's own software path.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// Fills the whole output with an opaque colour.
    virtual void Clear(SDL_Color color) = 0;
    /// A convex polygon of either winding, one colour, alpha-blended.
    virtual void FillConvex(const SDL_FPoint* points, int count, SDL_Color color) = 0;
    /// Triangles (count a multiple of 3) with per-vertex colours.
    virtual void FillTriangles(const SDL_Vertex* vertices, int count) = 0;
    /// A bitmap stretched over dst, tinted by mod (alpha included).
    virtual void DrawBitmap(Bitmap& bitmap, const SDL_FRect& dst, SDL_Color mod) = 0;
    /// Restricts drawing to a rectangle; null lifts the restriction.
    virtual void SetClip(const SDL_Rect* clip) = 0;
    /// Hands everything queued to the output.
    virtual void Flush() = 0;
    /// Output size in pixels.
    [[nodiscard]] virtual SDL_Point OutputSize() const = 0;

    [[nodiscard]] DeviceStats& stats() { return m_stats; }

protected:
    DeviceStats m_stats;
};

/// The software device over an ARGB8888 surface it does not own.
[[nodiscard]] std::unique_ptr<RenderDevice> MakeSoftwareDevice(SDL_Surface* target);
/// The device over an SDL renderer it does not own. `textureOwner` expires when the renderer's
/// textures are gone, so bitmaps know to upload again.
[[nodiscard]] std::unique_ptr<RenderDevice> MakeGpuDevice(SDL_Renderer* renderer,
                                                          const std::shared_ptr<const void>* textureOwner);

} // namespace bc
