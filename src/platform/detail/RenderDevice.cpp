/*
 * Draws coloured shapes and bitmaps through one of two back-ends. The software device rasterises
 * each call straight into a surface, while the GPU device queues triangles and sends them to SDL
 * in batches. On the GPU device, anything that is not queued geometry (a clear, a clip change, a
 * bitmap) flushes the queue first, which keeps the painting order, and callers must Flush before
 * presenting. A Bitmap carries the texture the GPU device made for it, with a weak pointer that
 * tells whether that texture still exists.
 */
#include "platform/detail/RenderDevice.h"

#include "platform/core/Log.h"
#include "platform/detail/SoftwareRaster.h"

#include <algorithm>
#include <string>

namespace bc {

Bitmap::Bitmap(SDL_Surface* surface) : m_surface(surface) {}

Bitmap::~Bitmap()
{
    // A texture whose renderer is gone was already freed with it.
    if (m_texture && !m_textureOwner.expired()) SDL_DestroyTexture(m_texture);
    if (m_surface) SDL_FreeSurface(m_surface);
}

namespace {

// Keeps two views of the same surface: m_full covers all of it, and m_target is the copy that
// SetClip narrows. The surface is not owned and must outlive the device.
class SoftwareRenderDevice final : public RenderDevice {
public:
    explicit SoftwareRenderDevice(SDL_Surface* target)
        : m_surface(target), m_target(raster::SurfaceTarget(target))
    {
        m_full = m_target;
    }

    // Uses m_full, so a clip in force does not limit the clear; SDL_RenderClear ignores the clip
    // as well.
    void Clear(SDL_Color color) override { raster::Clear(m_full, color); }

    void FillConvex(const SDL_FPoint* points, int count, SDL_Color color) override
    {
        ++m_stats.polygons;
        raster::FillConvex(m_target, points, count, color);
    }

    void FillTriangles(const SDL_Vertex* vertices, int count) override
    {
        m_stats.triangles += static_cast<uint64_t>(count / 3);
        raster::FillTriangles(m_target, vertices, count);
    }

    void DrawBitmap(Bitmap& bitmap, const SDL_FRect& dst, SDL_Color mod) override
    {
        SDL_Surface* s = bitmap.surface();
        if (!s) return;
        ++m_stats.bitmaps;
        // SDL gives the pitch in bytes; at four bytes per ARGB8888 pixel, a quarter of it is the
        // row length in pixels, which can be larger than the width.
        raster::Blit(m_target, static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4, dst, mod);
    }

    void SetClip(const SDL_Rect* clip) override
    {
        // Starting from the full view makes each clip replace the last one instead of narrowing it
        // further.
        m_target = m_full;
        if (!clip) return;
        m_target.clipX0 = std::clamp(clip->x, 0, m_full.width);
        m_target.clipY0 = std::clamp(clip->y, 0, m_full.height);
        // The lower bound is clipX0, so a clip outside the surface becomes empty rather than
        // inverted. On an 800-pixel width, x = -10 with w = 50 gives 0..40, and x = 900 gives
        // 800..800.
        m_target.clipX1 = std::clamp(clip->x + clip->w, m_target.clipX0, m_full.width);
        m_target.clipY1 = std::clamp(clip->y + clip->h, m_target.clipY0, m_full.height);
    }

    void Flush() override {}

    SDL_Point OutputSize() const override { return {m_surface->w, m_surface->h}; }

private:
    SDL_Surface* m_surface;
    raster::Target m_target;
    raster::Target m_full;
};

} // namespace

// Stays outside the unnamed namespace because Bitmap names bc::GpuRenderDevice as its friend;
// moved inside, it would be a different class without access to the texture.
class GpuRenderDevice final : public RenderDevice {
public:
    GpuRenderDevice(SDL_Renderer* renderer, const std::shared_ptr<const void>* textureOwner)
        : m_renderer(renderer), m_textureOwner(textureOwner)
    {
        // Applies to geometry drawn without a texture; bitmaps set the mode on their own texture.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_vertices.reserve(1 << 16);
        m_indices.reserve(1 << 17);
    }

    void Clear(SDL_Color color) override
    {
        // Without this, shapes queued before the clear would be drawn on top of the cleared
        // output.
        Flush();
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, 255);
        SDL_RenderClear(m_renderer);
    }

    void FillConvex(const SDL_FPoint* points, int count, SDL_Color color) override
    {
        if (count < 3 || color.a == 0) return;
        ++m_stats.polygons;
        const int base = static_cast<int>(m_vertices.size());
        for (int i = 0; i < count; ++i)
            m_vertices.push_back({points[i], color, {0, 0}});
        // A fan from the first point, which covers the polygon because it is convex: five points
        // give (0,1,2), (0,2,3) and (0,3,4), each shifted by base.
        for (int i = 1; i + 1 < count; ++i) {
            m_indices.push_back(base);
            m_indices.push_back(base + i);
            m_indices.push_back(base + i + 1);
        }
        // Tested after a whole shape is added, so a batch may pass 65536 vertices but never splits
        // a shape from its indices.
        if (m_vertices.size() > (1u << 16)) Flush();
    }

    void FillTriangles(const SDL_Vertex* vertices, int count) override
    {
        m_stats.triangles += static_cast<uint64_t>(count / 3);
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.insert(m_vertices.end(), vertices, vertices + count);
        for (int i = 0; i < count; ++i)
            m_indices.push_back(base + i);
        if (m_vertices.size() > (1u << 16)) Flush();
    }

    void DrawBitmap(Bitmap& bitmap, const SDL_FRect& dst, SDL_Color mod) override
    {
        if (!bitmap.surface()) return;
        // Queued shapes must reach SDL before the bitmap, or they would cover it.
        Flush();
        if (bitmap.m_texture && bitmap.m_textureOwner.expired())
            bitmap.m_texture = nullptr; // lost with a reset
        if (!bitmap.m_texture) {
            bitmap.m_texture = SDL_CreateTextureFromSurface(m_renderer, bitmap.surface());
            if (!bitmap.m_texture) {
                // Reported once per device. The bitmap still has no texture, so the upload is
                // tried again at its next draw.
                if (!m_reportedTextureError)
                    Log::Error(std::string("Could not upload a texture: ") + SDL_GetError());
                m_reportedTextureError = true;
                return;
            }
            SDL_SetTextureBlendMode(bitmap.m_texture, SDL_BLENDMODE_BLEND);
            // Reads the owner at upload time, so the bitmap follows the one that is current now,
            // not the one from when the device was made.
            bitmap.m_textureOwner = *m_textureOwner;
        }
        ++m_stats.bitmaps;
        SDL_SetTextureColorMod(bitmap.m_texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(bitmap.m_texture, mod.a);
        SDL_RenderCopyF(m_renderer, bitmap.m_texture, nullptr, &dst);
    }

    void SetClip(const SDL_Rect* clip) override
    {
        // What is already queued has to be drawn under the old clip.
        Flush();
        SDL_RenderSetClipRect(m_renderer, clip);
    }

    void Flush() override
    {
        if (m_indices.empty()) return;
        SDL_RenderGeometry(m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                           m_indices.data(), static_cast<int>(m_indices.size()));
        // clear() keeps the capacity, so later batches reuse the memory.
        m_vertices.clear();
        m_indices.clear();
    }

    SDL_Point OutputSize() const override
    {
        SDL_Point p{0, 0};
        SDL_GetRendererOutputSize(m_renderer, &p.x, &p.y);
        return p;
    }

private:
    SDL_Renderer* m_renderer;
    // Points at the caller's shared_ptr rather than copying it: a copy would keep the owner alive,
    // and bitmaps would never see it expire. The pointed-to object must outlive the device.
    const std::shared_ptr<const void>* m_textureOwner;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_reportedTextureError = false;
};

std::unique_ptr<RenderDevice> MakeSoftwareDevice(SDL_Surface* target)
{
    return std::make_unique<SoftwareRenderDevice>(target);
}

std::unique_ptr<RenderDevice> MakeGpuDevice(SDL_Renderer* renderer,
                                            const std::shared_ptr<const void>* textureOwner)
{
    return std::make_unique<GpuRenderDevice>(renderer, textureOwner);
}

} // namespace bc
