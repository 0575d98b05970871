#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderable.h"
#include "platform/ui/UIRect.h"

#include <cstdint>
#include <vector>

namespace bc {

class CanvasGroup;
class DrawContext;
class GameObject;
class Renderer;
class ScrollList;
class UIButton;
class UIImage;
class UIText;
class UIToggle;

enum class CanvasRenderMode {
    /// Over the whole picture, after the world.
    ScreenSpace,
    /// A rectangle placed in the world at the canvas's object, drawn in the world pass.
    WorldSpace,
};

/// An interface element found under a screen point.
struct UIHit {
    GameObject* object = nullptr;
    /// The element's object layer.
    int layer = 0;
    /// Its buttons and toggles would react (all groups above are interactable).
    bool interactable = true;
};

/// The root of an interface: the elements are its descendants with a UIRect. A screen canvas is
/// laid out over a reference resolution (1080×1920 by default) scaled to the picture — matching
/// the width by default, so a taller or shorter picture gains or loses room at the top and bottom.
/// Elements draw parents first, then children in order.
class Canvas : public Component, public WorldDrawable {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{1080, 1920};
    /// 0 = scale to match the width, 1 = the height; in between blends (logarithmically).
    float matchWidthOrHeight = 0;
    /// Scale so the whole reference rectangle fits the picture instead (matchWidthOrHeight is then
    /// not read): a wider picture gains room at the sides, a taller one at the top and bottom.
    bool expandToFit = false;
    /// Screen canvases draw in ascending order (higher on top); world canvases use it as depth.
    int sortingOrder = 0;
    /// World canvases: size in canvas units, centred on the object; the object's scale gives world
    /// units per canvas unit.
    Vec2 worldCanvasSize{100, 100};

    /// Canvas units → picture pixels, and the canvas size in canvas units (from the last layout).
    [[nodiscard]] float scaleFactor() const { return m_scale; }
    [[nodiscard]] Vec2 size() const { return m_size; }

    /// Places every element for a picture of this size (done before drawing and hit tests).
    void Layout(Vec2 screenSize);
    /// Places the inactive elements too, so that a screen not shown yet can be measured; what is
    /// drawn and hit stays what the last Layout() found.
    void LayoutEveryElement(Vec2 screenSize);
    /// Draws the laid-out elements; `pictureToDevice` maps picture pixels to device pixels.
    void Draw(DrawContext& ctx, const Affine2& pictureToDevice);
    /// Elements under a picture point that take touches, topmost first.
    void Raycast(Vec2 screen, std::vector<UIHit>& out) const;

    /// Top-most pointer-reactive things under a point, for the pointer handling.
    struct PointerTargets {
        UIButton* button = nullptr;
        UIToggle* toggle = nullptr;
        ScrollList* list = nullptr;
        bool blocked = false; ///< some element took the touch
    };
    [[nodiscard]] PointerTargets TargetsAt(Vec2 screen) const;
    /// Canvas units per picture pixel at an element (for drags).
    [[nodiscard]] float CanvasUnitsPerPixel() const { return m_scale > 0 ? 1.0f / m_scale : 1.0f; }

    [[nodiscard]] int DrawDepth() const override { return sortingOrder; }
    [[nodiscard]] uint64_t DrawCreationOrder() const override;
    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    struct Node {
        GameObject* object;
        UIRect* rect;
        UIImage* image;
        UIText* text;
        UIButton* button;
        UIToggle* toggle;
        ScrollList* list;
        /// Clips what lies below it (a RectMask, or a list that clips its cells).
        bool clips;
        float alpha;
        bool interactable;
        bool blocks;
        size_t subtreeEnd; // one past the last node below this one
    };
    struct Frame {
        Affine2 toCanvas;
        UILocalRect rect;
        float alpha;
        bool interactable;
        bool blocks;
    };
    void Place(Vec2 screenSize, bool everyElement);
    void LayoutChildren(GameObject& parent, const Frame& frame);
    void PlaceEveryElement(GameObject& parent, const Frame& frame);
    /// Places one element in its parent's frame and narrows the frame to it.
    void PlaceElement(GameObject& child, UIRect& r, float pressScale, Frame& frame);

    std::vector<Node> m_nodes;
    Affine2 m_canvasToScreen;
    float m_scale = 1;
    Vec2 m_size{};
    Renderer* m_renderer = nullptr;
};

} // namespace bc
