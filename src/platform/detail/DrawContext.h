#pragma once
#include "platform/core/Math.h"
#include "platform/detail/RenderDevice.h"

#include <vector>

namespace bc {

class TextRenderer;

/// What the renderables draw with during a frame: the device, the world → device mapping of the
/// camera being drawn, reusable scratch buffers and shape helpers working in device pixels.
class DrawContext {
public:
    DrawContext(RenderDevice& device, TextRenderer* text) : m_device(device), m_text(text)
    {
        m_points.reserve(256);
        m_vertices.reserve(1024);
    }

    [[nodiscard]] RenderDevice& device() const { return m_device; }
    /// Null when texts cannot be drawn.
    [[nodiscard]] TextRenderer* text() const { return m_text; }

    /// The camera being drawn: world point `center` lands on device point `deviceCenter`.
    void SetWorldView(Vec2 center, float pixelsPerUnit, SDL_FPoint deviceCenter)
    {
        m_center = center;
        m_ppu = pixelsPerUnit;
        m_deviceCenter = deviceCenter;
    }
    [[nodiscard]] SDL_FPoint WorldToDevice(Vec2 w) const
    {
        return {m_deviceCenter.x + (w.x - m_center.x) * m_ppu, m_deviceCenter.y - (w.y - m_center.y) * m_ppu};
    }
    /// Device pixels per world unit.
    [[nodiscard]] float pixelsPerUnit() const { return m_ppu; }

    // Shapes, device pixels.
    void Convex(const SDL_FPoint* points, int count, SDL_Color color)
    {
        m_device.FillConvex(points, count, color);
    }
    void Circle(SDL_FPoint c, float radius, SDL_Color color);
    /// An ellipse turned by `angle` radians (device space: clockwise on screen).
    void Ellipse(SDL_FPoint c, float rx, float ry, float angle, SDL_Color color);
    void Ring(SDL_FPoint c, float innerRadius, float outerRadius, SDL_Color color);
    void Line(SDL_FPoint a, SDL_FPoint b, float width, SDL_Color color);
    void Triangles(const SDL_Vertex* vertices, int count) { m_device.FillTriangles(vertices, count); }

    /// Clipping to device rectangles, nested (each intersected with the one before).
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    void ResetClip(const SDL_Rect* base);
    /// The rectangle the picture is drawn in: the base clip, or the whole output.
    [[nodiscard]] SDL_Rect PictureRect() const
    {
        if (m_hasBase) return m_base;
        const SDL_Point size = m_device.OutputSize();
        return {0, 0, size.x, size.y};
    }

    /// Segments for a circle of this radius so that edges stay a few pixels long.
    [[nodiscard]] static int CircleSegments(float radiusPixels);
    /// Unit circle points (counter-clockwise from +x) for a segment count from CircleSegments.
    [[nodiscard]] static const Vec2* UnitCircle(int segments);

    [[nodiscard]] std::vector<SDL_FPoint>& points() { return m_points; }
    [[nodiscard]] std::vector<SDL_Vertex>& vertices() { return m_vertices; }

private:
    RenderDevice& m_device;
    TextRenderer* m_text;
    Vec2 m_center{};
    float m_ppu = 1;
    SDL_FPoint m_deviceCenter{0, 0};
    std::vector<SDL_FPoint> m_points;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<SDL_Rect> m_clips;
    bool m_hasBase = false;
    SDL_Rect m_base{};
};

} // namespace bc
