#include "platform/render/TrailRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/detail/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace bc {

void TrailRenderer::Awake()
{
    m_cap = std::max(capacity, 2);
    m_points.resize(static_cast<size_t>(m_cap));
}

void TrailRenderer::Expire(double now)
{
    while (m_count > 0 && now - At(0).time > time) {
        m_start = (m_start + 1) % m_cap;
        --m_count;
    }
}

void TrailRenderer::LateUpdate()
{
    if (m_cap == 0) Awake();
    const double now = engine().time().time();
    Expire(now);
    if (!emitting) return;
    const Vec2 p = transform().position().xy();
    if (m_count > 0 && Vec2::Distance(At(m_count - 1).position, p) < minVertexDistance) return;
    if (m_count == m_cap) {
        m_start = (m_start + 1) % m_cap;
        --m_count;
    }
    m_points[static_cast<size_t>((m_start + m_count) % m_cap)] = {p, now};
    ++m_count;
}

bool TrailRenderer::GetWorldBounds(WorldBounds& out) const
{
    const Vec3 head = transform().position();
    if (m_count == 0) return false;
    Vec2 mn = head.xy(), mx = head.xy();
    for (int i = 0; i < m_count; ++i) {
        const Vec2 q = At(i).position;
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    const float w = 0.5f * std::max(startWidth, endWidth);
    out = {mn - Vec2{w, w}, mx + Vec2{w, w}, head.z};
    return true;
}

void TrailRenderer::DrawWorld(DrawContext& ctx)
{
    const double now = engine().time().time();
    // Oldest point first, the object itself last (the head follows it between records).
    const int n = m_count + (emitting ? 1 : 0);
    if (n < 2 || time <= 0) return;
    auto pointAt = [&](int i) { return i < m_count ? At(i).position : transform().position().xy(); };
    auto ageAt = [&](int i) { return i < m_count ? float((now - At(i).time) / time) : 0.0f; };
    const Color base = color();
    const float ppu = ctx.pixelsPerUnit();
    // One flat-coloured quad per segment (its mean age): as smooth to the eye as a gradient for
    // trails this short, and several times cheaper to fill in software.
    SDL_FPoint prevL{}, prevR{};
    float prevAge = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 p = pointAt(i);
        // Direction from the neighbours, so joints bend smoothly.
        const Vec2 d = (pointAt(std::min(i + 1, n - 1)) - pointAt(std::max(i - 1, 0))).Normalized();
        const float age = std::clamp(ageAt(i), 0.0f, 1.0f);
        const float half = 0.5f * math::Lerp(startWidth, endWidth, age) * ppu;
        const SDL_FPoint c = ctx.WorldToDevice(p);
        // Device y points down: the world normal (-d.y, d.x) becomes (-d.y, -d.x).
        const SDL_FPoint l{c.x - d.y * half, c.y - d.x * half}, r{c.x + d.y * half, c.y + d.x * half};
        if (i > 0) {
            const float mid = 0.5f * (age + prevAge);
            const SDL_Color col = ToSdlColor(base.WithAlpha(base.a * math::Lerp(1.0f, endAlpha, mid)));
            const SDL_FPoint quad[4] = {prevL, prevR, r, l};
            ctx.Convex(quad, 4, col);
        }
        prevL = l;
        prevR = r;
        prevAge = age;
    }
}

} // namespace bc
