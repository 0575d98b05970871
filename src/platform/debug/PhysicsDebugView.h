#pragma once
#include "platform/core/Math.h"
#include "platform/render/Renderable.h"

#include <climits>
#include <cstdint>

namespace bc {

class PhysicsWorld;
class Renderer;

/// Draws the outline of every collider of the physics world over the level, through the renderer
/// in world space, on top of every drawable: solid shapes on dynamic bodies in green (dimmer when
/// asleep), on static and kinematic bodies in blue, triggers in orange. Circles show their spin.
/// Both the physics world and the renderer must outlive it, or Detach() must be called first.
class PhysicsDebugView final : public WorldDrawable {
public:
    static constexpr Color kDynamic = Color::Hex(0x4CFF6A);
    static constexpr Color kAsleep = Color::Hex(0x3F8F4D);
    static constexpr Color kStatic = Color::Hex(0x38B6FF);
    static constexpr Color kTrigger = Color::Hex(0xFF9A1F);

    PhysicsDebugView(PhysicsWorld& physics, Renderer& renderer);
    ~PhysicsDebugView() override;
    PhysicsDebugView(const PhysicsDebugView&) = delete;
    PhysicsDebugView& operator=(const PhysicsDebugView&) = delete;

    void SetVisible(bool visible);
    [[nodiscard]] bool visible() const { return m_visible; }
    /// Forgets the renderer and the physics for good (they are about to go): never draws again.
    void Detach();
    /// Shapes drawn in the last frame it was drawn.
    [[nodiscard]] int shapesDrawn() const { return m_drawn; }

    [[nodiscard]] int DrawDepth() const override { return INT_MAX; }
    [[nodiscard]] uint64_t DrawCreationOrder() const override { return UINT64_MAX; }
    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

private:
    PhysicsWorld* m_physics;
    Renderer* m_renderer;
    bool m_visible = false;
    int m_drawn = 0;
};

} // namespace bc
