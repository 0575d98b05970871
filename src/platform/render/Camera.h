#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace bc {

class Renderer;

/// An orthographic camera looking down the +z axis from its object's position. It shows a
/// rectangle `orthographicSize` world units above and below its position, as wide as the picture's
/// aspect makes it, and draws what lies from its own depth up to `farClipPlane` units beyond it.
/// The main camera is the one the input projects touches through.
class Camera : public Component, public ScreenProjector {
public:
    /// Half the view's height, world units.
    float orthographicSize = 5.0f;
    /// Colour behind everything.
    Color backgroundColor = Color::Hex(0x1B2A41);
    /// Clear the picture with backgroundColor before drawing (the first camera always clears).
    bool clearBackground = true;
    /// Objects further than this beyond the camera's z are not drawn, world units.
    float farClipPlane = 1000.0f;
    /// Cameras draw in ascending depth.
    int depth = 0;

    /// The camera tagged "MainCamera" (else the first enabled one) of the current engine, or null.
    [[nodiscard]] static Camera* main();

    [[nodiscard]] float GetFarClipPlane() const { return farClipPlane; }
    void SetFarClipPlane(float distance) { farClipPlane = distance; }

    /// Picture size in pixels: the renderer's, or 540×960 when there is no renderer.
    [[nodiscard]] Vec2 ScreenSize() const;
    [[nodiscard]] float aspect() const;
    /// Picture pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const;
    /// Screen point (picture pixels, y down) → world point on the plane z = 0.
    [[nodiscard]] Vec2 ScreenToWorld(Vec2 screen) const;
    /// Screen point with z = distance in front of the camera → world point.
    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World point → screen point (picture pixels, y down).
    [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
    /// The ray from the camera plane through a screen point, along +z.
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const override;
    /// The world rectangle the camera shows.
    void ViewBounds(Vec2& min, Vec2& max) const;

    /// Becomes the input's projector when it is the main camera (done when enabled and at scene loads).
    void OfferToInput();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    Renderer* m_renderer = nullptr;
    size_t m_serial = 0;
};

} // namespace bc
