/*
 * Outlines the shapes of the physics world as a drawable that is registered with the renderer only
 * while the view is visible. SetVisible adds and removes it, GetWorldBounds answers with the main
 * camera's own view, and DrawWorld visits the shapes and strokes them in device pixels.
 */
#include "platform/debug/PhysicsDebugView.h"

#include "platform/core/Transform.h"
#include "platform/detail/DrawContext.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace bc {

PhysicsDebugView::PhysicsDebugView(PhysicsWorld& physics, Renderer& renderer)
    : m_physics(&physics), m_renderer(&renderer)
{
}

PhysicsDebugView::~PhysicsDebugView()
{
    SetVisible(false);
}

void PhysicsDebugView::SetVisible(bool visible)
{
    // Keeps AddDrawable and RemoveDrawable paired when the same state is set twice, and makes the
    // destructor's call harmless after Detach.
    if (visible == m_visible || !m_renderer) return;
    m_visible = visible;
    if (visible)
        m_renderer->AddDrawable(*this);
    else
        m_renderer->RemoveDrawable(*this);
}

void PhysicsDebugView::Detach()
{
    // Must come before the pointers are cleared: without a renderer SetVisible returns early and
    // the view would stay registered.
    SetVisible(false);
    m_renderer = nullptr;
    m_physics = nullptr;
}

bool PhysicsDebugView::GetWorldBounds(WorldBounds& out) const
{
    // Drawn over what the main camera shows, wherever the colliders are.
    const Camera* camera = m_renderer ? m_renderer->MainCamera() : nullptr;
    if (!m_visible || !m_physics || !camera) return false;
    camera->ViewBounds(out.min, out.max);
    out.z = camera->transform().position().z;
    return true;
}

void PhysicsDebugView::DrawWorld(DrawContext& ctx)
{
    m_drawn = 0;
    if (!m_physics) return;
    // Thin enough not to hide the level, thick enough to see on a small screen.
    const float width = std::clamp(ctx.pixelsPerUnit() * 0.05f, 1.5f, 4.0f);
    m_physics->VisitShapes([&](const PhysicsShapeView& s) {
        // The order of the tests decides: a trigger keeps its colour on a dynamic body too, and
        // awake matters only for dynamic ones.
        const Color c = s.trigger ? kTrigger : !s.dynamic ? kStatic : s.awake ? kDynamic : kAsleep;
        const SDL_Color color = ToSdlColor(c.WithAlpha(0.9f));
        if (s.circle) {
            const SDL_FPoint centre = ctx.WorldToDevice(s.center);
            const float r = s.radius * ctx.pixelsPerUnit();
            // The stroke lies inside the radius. At 40 pixels per unit the width is 2, so a circle
            // of radius 0.5 is a ring from 18 to 20; one smaller than the width becomes a full
            // disc.
            ctx.Ring(centre, std::max(0.0f, r - width), r, color);
            const Vec2 rim = s.center + Vec2{std::cos(s.bodyAngle), std::sin(s.bodyAngle)} * s.radius;
            ctx.Line(centre, ctx.WorldToDevice(rim), width, color);
        } else {
            for (int i = 0; i < s.cornerCount; ++i) {
                const Vec2 a = s.corners[size_t(i)];
                // The remainder joins the last corner back to the first.
                const Vec2 b = s.corners[size_t((i + 1) % s.cornerCount)];
                ctx.Line(ctx.WorldToDevice(a), ctx.WorldToDevice(b), width, color);
            }
        }
        ++m_drawn;
    });
}

} // namespace bc
