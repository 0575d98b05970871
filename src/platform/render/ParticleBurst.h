#pragma once
#include "platform/render/Renderable.h"

#include <cstdint>
#include <vector>

namespace bc {

/// A pooled burst of little discs: Emit(n) throws n particles from a point with random speed and
/// direction; they fall under gravity, shrink and fade over their lifetime (game time). The pool
/// is allocated once; emitting into a full pool replaces the oldest particles.
class ParticleBurst : public Renderable {
public:
    /// Size of the pool (allocated at waking, again at the next Emit when changed).
    int maxParticles = 64;
    /// Particles emitted each time the renderer is enabled (0: none), so an effect template
    /// plays when it is spawned.
    int emitOnEnable = 0;
    /// Destroy the object once a burst has died out (for spawned effects).
    bool destroyWhenDone = false;
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f; ///< seconds
    float speedMin = 2.0f, speedMax = 5.0f;       ///< world units per second
    /// Central direction (degrees, 90 = up) and the spread around it (360 = all around).
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    Vec2 gravity{0, -9.81f};
    /// World-unit diameters at birth and at death.
    float startSize = 0.2f, endSize = 0.0f;
    /// Each particle takes one of these colours at random (the material's colour when empty).
    std::vector<Color> colors;
    /// Alpha at death, as a fraction.
    float endAlpha = 0.0f;

    /// Emits from the object's position / from a world point.
    void Emit(int count);
    void Emit(int count, Vec2 worldPosition);
    void Clear() { m_alive = 0; }
    [[nodiscard]] int aliveCount() const { return m_alive; }

    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

protected:
    void Awake() override;
    void Update() override;
    void OnRenderEnable() override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, life;
        Color color;
    };
    [[nodiscard]] float Random01();
    std::vector<Particle> m_pool; // the first m_alive are alive
    int m_alive = 0;
    int m_nextReplace = 0;
    uint32_t m_rng = 0;
    bool m_emitted = false;
};

} // namespace bc
