/*
 * Converts between picture pixels and world units for an orthographic view, and offers the main
 * camera to the input as its projector. The conversions share ScreenSize and PixelsPerUnit, so
 * they agree with each other. Enabling registers with the renderer before offering to the input;
 * disabling passes the offer to the next main camera.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace bc {

Camera* Camera::main()
{
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    // The renderer's answer is final, even null; the search below serves an engine without one.
    if (auto* r = engine->GetModule<Renderer>()) return r->MainCamera();
    Camera* first = nullptr;
    for (Camera* c : engine->FindObjectsOfType<Camera>(false)) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::OnEnable()
{
    if (auto* r = engine().GetModule<Renderer>()) r->AddCamera(*this);
    OfferToInput();
}

void Camera::OnDisable()
{
    if (m_renderer) m_renderer->RemoveCamera(*this);
    if (Camera* next = main(); next && next != this) next->OfferToInput();
}

void Camera::OfferToInput()
{
    Input* input = engine().GetModule<Input>();
    if (!input || !isActiveAndEnabled() || main() != this) return;
    // The weak pointer lets the camera be destroyed while the input still refers to it.
    const std::shared_ptr<const Camera> self = std::static_pointer_cast<const Camera>(shared_from_this());
    input->SetProjector(std::weak_ptr<const ScreenProjector>(self));
}

Vec2 Camera::ScreenSize() const
{
    if (auto* r = engine().GetModule<Renderer>()) return r->ScreenSize();
    return {540, 960};
}

float Camera::aspect() const
{
    const Vec2 s = ScreenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::PixelsPerUnit() const
{
    // The floor keeps the divisor positive for a zero or negative size.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return ScreenSize().y / (2.0f * size);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const
{
    const Vec2 s = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().position().xy();
    // World y points up and screen y down, hence the minus. At 540x960 and size 5 there are 96
    // pixels per unit, so with the camera at the origin (270, 0) maps to (0, 5).
    return {c.x + (screen.x - s.x * 0.5f) / ppu, c.y - (screen.y - s.y * 0.5f) / ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    return Vec3(ScreenToWorld(screen.xy()), transform().position().z + screen.z);
}

Vec2 Camera::WorldToScreen(Vec3 world) const
{
    const Vec2 s = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().position().xy();
    return {s.x * 0.5f + (world.x - c.x) * ppu, s.y * 0.5f - (world.y - c.y) * ppu};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const
{
    return {ScreenToWorldPoint({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::ViewBounds(Vec2& min, Vec2& max) const
{
    const Vec2 s = ScreenSize();
    const float ppu = PixelsPerUnit();
    const Vec2 c = transform().position().xy();
    const Vec2 half{s.x * 0.5f / ppu, s.y * 0.5f / ppu};
    min = c - half;
    max = c + half;
}

} // namespace bc
