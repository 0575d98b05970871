#pragma once
#include "platform/render/Renderable.h"

#include <vector>

namespace bc {

/// A fading ribbon behind a moving object: recent positions live `time` seconds of game time; the
/// ribbon narrows from startWidth to endWidth and fades from the material's colour to endAlpha
/// along its length. Points are kept in a fixed ring (nothing is allocated while it runs).
class TrailRenderer : public Renderable {
public:
    /// Seconds a point lives.
    float time = 0.25f;
    /// World units at the head and at the tail.
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    /// Alpha at the tail, as a fraction of the colour's alpha.
    float endAlpha = 0.0f;
    /// A new point is recorded once the object has moved this far, world units.
    float minVertexDistance = 0.08f;
    /// New points are recorded (the ribbon still fades when off).
    bool emitting = true;
    /// Points kept at most (set before the object wakes).
    int capacity = 32;

    /// Forgets every point (after a teleport, say).
    void Clear() { m_count = 0; }
    [[nodiscard]] int pointCount() const { return m_count; }

    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec2 position;
        double time;
    };
    [[nodiscard]] const Point& At(int i) const
    {
        return m_points[static_cast<size_t>((m_start + i) % m_cap)];
    }
    void Expire(double now);
    std::vector<Point> m_points;
    int m_cap = 0;
    int m_start = 0;
    int m_count = 0;
};

} // namespace bc
