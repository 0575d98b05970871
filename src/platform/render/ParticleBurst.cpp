/*
 * Simulates short-lived discs in a pool whose live entries stay packed at the front, so m_alive
 * alone marks where they end. Emit fills slots, Update ages, moves and removes particles, and the
 * bounds and drawing read the same front part. Positions are in world space, so particles already
 * thrown don't follow the object.
 */
#include "platform/render/ParticleBurst.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/detail/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace bc {

void ParticleBurst::Awake()
{
    // At least one slot, so the modulo in Emit never divides by zero.
    m_pool.resize(static_cast<size_t>(std::max(maxParticles, 1)));
    m_alive = 0;
    // Effects draw their own numbers, so the game's random sequence stays as it was.
    m_rng = static_cast<uint32_t>(gameObject().CreationIndex() * 2654435761u) | 1u;
}

// Xorshift generator: a zero state would stay zero, hence the `| 1u` in Awake. The top 24 bits fit
// a float exactly, so the result runs from 0 to just below 1.
float ParticleBurst::Random01()
{
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return float(m_rng >> 8) / float(1u << 24);
}

void ParticleBurst::OnRenderEnable()
{
    if (emitOnEnable > 0) Emit(emitOnEnable);
}

void ParticleBurst::Emit(int count)
{
    Emit(count, transform().position().xy());
}

void ParticleBurst::Emit(int count, Vec2 worldPosition)
{
    if (m_pool.size() != static_cast<size_t>(std::max(maxParticles, 1))) { // resized after waking
        m_pool.resize(static_cast<size_t>(std::max(maxParticles, 1)));
        // Shrinking drops the live particles past the new end.
        m_alive = std::min(m_alive, static_cast<int>(m_pool.size()));
        m_nextReplace = 0;
    }
    const int cap = static_cast<int>(m_pool.size());
    for (int i = 0; i < count; ++i) {
        Particle* p;
        if (m_alive < cap) {
            p = &m_pool[static_cast<size_t>(m_alive++)];
        } else {
            p = &m_pool[static_cast<size_t>(m_nextReplace)];
            m_nextReplace = (m_nextReplace + 1) % cap;
        }
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (directionDegrees + (Random01() - 0.5f) * spreadDegrees) * kDeg2Rad;
        const float speed = math::Lerp(speedMin, speedMax, Random01());
        p->position = worldPosition;
        p->velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p->age = 0;
        // Never zero, because DrawWorld divides by it.
        p->life = std::max(math::Lerp(lifetimeMin, lifetimeMax, Random01()), 1e-3f);
        p->color =
            colors.empty()
                ? color()
                : colors[std::min(colors.size() - 1, static_cast<size_t>(Random01() * float(colors.size())))];
    }
    if (count > 0) m_emitted = true;
}

void ParticleBurst::Update()
{
    const float dt = engine().time().deltaTime();
    for (int i = 0; i < m_alive;) {
        Particle& p = m_pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            // The last live particle takes this slot and `i` stays put, so the moved one is still
            // updated in this pass.
            p = m_pool[static_cast<size_t>(--m_alive)]; // keep the live ones packed
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (m_nextReplace >= m_alive) m_nextReplace = 0;
    // m_emitted keeps an object that has not emitted yet from being destroyed at its first update.
    if (destroyWhenDone && m_emitted && m_alive == 0) {
        m_emitted = false;
        engine().Destroy(gameObject());
    }
}

bool ParticleBurst::GetWorldBounds(WorldBounds& out) const
{
    // Also guards the read of slot 0 below.
    if (m_alive == 0) return false;
    Vec2 mn = m_pool[0].position, mx = mn;
    for (int i = 1; i < m_alive; ++i) {
        const Vec2 q = m_pool[static_cast<size_t>(i)].position;
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    // Positions are disc centres, so the box grows by the larger of the two end radii.
    const float r = 0.5f * std::max(startSize, endSize);
    out = {mn - Vec2{r, r}, mx + Vec2{r, r}, transform().position().z};
    return true;
}

void ParticleBurst::DrawWorld(DrawContext& ctx)
{
    const float ppu = ctx.pixelsPerUnit();
    for (int i = 0; i < m_alive; ++i) {
        const Particle& p = m_pool[static_cast<size_t>(i)];
        const float t = p.age / p.life;
        const float radius = 0.5f * math::Lerp(startSize, endSize, t) * ppu;
        const Color c = p.color.WithAlpha(p.color.a * math::Lerp(1.0f, endAlpha, t));
        ctx.Circle(ctx.WorldToDevice(p.position), radius, ToSdlColor(c));
    }
}

} // namespace bc
