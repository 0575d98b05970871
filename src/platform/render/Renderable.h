#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>

namespace bc {

class DrawContext;
class Renderer;

/// A world-space box, and the depth (z) used for the camera's far limit.
struct WorldBounds {
    Vec2 min;
    Vec2 max;
    float z = 0;
};

/// Anything the world pass draws. Registered with the Renderer while enabled; the pass skips
/// drawables whose bounds are off the camera's view.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    /// Draw order: lower depths first (higher ones on top); equal depths in order of creation.
    [[nodiscard]] virtual int DrawDepth() const = 0;
    [[nodiscard]] virtual uint64_t DrawCreationOrder() const = 0;
    /// False when there is nothing to draw now.
    virtual bool GetWorldBounds(WorldBounds& out) const = 0;
    virtual void DrawWorld(DrawContext& ctx) = 0;

private:
    friend class Renderer;
    Renderer* m_drawRegistry = nullptr;
    size_t m_drawSlot = 0;
    uint64_t m_drawSerial = 0;
};

/// Base of the world renderers: draw depth and material. Without a shared material a renderer has
/// its own, so recolouring it touches nobody else; a shared material recolours all its users.
class Renderable : public Component, public WorldDrawable {
public:
    [[nodiscard]] int depth() const { return m_depth; }
    /// Higher depths draw on top.
    void SetDepth(int depth);

    /// This renderer's own material: when the material is shared, it is copied first, so the
    /// change stays on this renderer.
    [[nodiscard]] Material& material();
    /// The material as it is, possibly shared with other renderers (recolouring it recolours them).
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    [[nodiscard]] Color color() const { return m_material->color; }
    /// Recolours this renderer only (see material()).
    void SetColor(Color c) { material().color = c; }

    [[nodiscard]] int DrawDepth() const override { return m_depth; }
    [[nodiscard]] uint64_t DrawCreationOrder() const override;

protected:
    Renderable();
    void OnEnable() final;
    void OnDisable() final;
    virtual void OnRenderEnable() {}
    virtual void OnRenderDisable() {}

private:
    int m_depth = 0;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = true;
};

} // namespace bc
