/*
 * Lays out a tree of interface elements, draws it and finds what lies under a point. Layout walks
 * the active descendants, places each UIRect within its parent's frame and records the result as a
 * flat list, parents before children. Draw reads that list forwards and Raycast backwards, so both
 * show the state of the last Layout, and its raw pointers must still be valid by then. Each node
 * stores where its subtree ends, which lets masks find their scope without walking the tree again.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/detail/DrawContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"

#include <algorithm>
#include <cmath>

namespace bc {

namespace {
// Treats a disabled component as absent, so a null pointer in a Node covers both cases.
template <class T> T* Enabled(const GameObject& o)
{
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

/// The device-pixel bounds of a rectangle mapped by `m`.
SDL_Rect DeviceBounds(const UILocalRect& r, const Affine2& m)
{
    // All four corners are mapped because under rotation or a flip any of them can be the extreme
    // one.
    const Vec2 corners[4] = {m.Apply(r.min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.max()),
                             m.Apply({r.x, r.y + r.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Rounds outwards so that partly covered pixels count: a span from 10.2 to 20.1 becomes x = 10
    // with width 11.
    return {int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)),
            int(std::ceil(y1) - std::floor(y0))};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

void Canvas::OnEnable()
{
    if (auto* r = engine().GetModule<Renderer>()) r->AddCanvas(*this);
}

void Canvas::OnDisable()
{
    // Goes by the renderer the canvas holds, not by a new module lookup, and does nothing when
    // there is none.
    if (m_renderer) m_renderer->RemoveCanvas(*this);
}

uint64_t Canvas::DrawCreationOrder() const
{
    return gameObject().CreationIndex();
}

void Canvas::Layout(Vec2 screenSize)
{
    Place(screenSize, false);
}

void Canvas::LayoutEveryElement(Vec2 screenSize)
{
    Place(screenSize, true);
}

void Canvas::Place(Vec2 screenSize, bool everyElement)
{
    Frame root{{}, {}, 1.0f, true, true};
    if (renderMode == CanvasRenderMode::ScreenSpace) {
        // Keeping every size at 1 or more avoids a division by zero and the logarithm of zero
        // below.
        const float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
        const float lw = std::log(std::max(screenSize.x, 1.0f) / rw),
                    lh = std::log(std::max(screenSize.y, 1.0f) / rh);
        // Blending logarithms gives a geometric mean of the two ratios. For a 1080×1920 reference
        // on a 2160×1920 picture the ratios are 2 and 1: matching at 0.5 gives about 1.41, and
        // expandToFit takes the smaller, 1.
        const float s = expandToFit ? std::exp(std::min(lw, lh))
                                    : std::exp(math::Lerp(lw, lh, math::Clamp01(matchWidthOrHeight)));
        m_scale = s;
        m_size = screenSize / s;
        // Canvas y points up and picture y down, hence the negative scale: canvas y = 0 lands on
        // the picture's bottom edge and y = m_size.y on row 0.
        m_canvasToScreen = {s, 0, 0, -s, 0, screenSize.y};
        root.rect = {0, 0, m_size.x, m_size.y};
    } else {
        // World canvas: canvas units → world (the object's position and scale) → picture (main camera).
        Camera* cam = Camera::main();
        // Only the x scale is used, for both axes, and the object's rotation plays no part;
        // GetWorldBounds follows the same rule.
        const float k = transform().lossyScale().x;
        const Vec2 c = transform().position().xy();
        m_size = worldCanvasSize;
        if (!cam) {
            // Without a main camera there is nothing to project onto, so the list is emptied and
            // nothing is drawn or hit. A measuring pass leaves the list alone.
            if (!everyElement) m_nodes.clear();
            return;
        }
        const float ppu = cam->PixelsPerUnit();
        const Vec2 centre = cam->WorldToScreen(Vec3(c, 0));
        // A scale of 0.01 with 100 pixels per unit gives 1 picture pixel per canvas unit.
        m_scale = k * ppu;
        m_canvasToScreen = {m_scale, 0, 0, -m_scale, centre.x, centre.y};
        root.rect = {-m_size.x * 0.5f, -m_size.y * 0.5f, m_size.x, m_size.y};
    }
    if (everyElement) {
        PlaceEveryElement(gameObject(), root);
        return;
    }
    m_nodes.clear();
    // LayoutChildren looks only at the groups of children, so a group on the canvas object itself
    // has to be applied here.
    if (auto* g = Enabled<CanvasGroup>(gameObject())) {
        root.alpha = g->alpha();
        root.interactable = g->interactable();
        root.blocks = g->blocksRaycasts();
    }
    LayoutChildren(gameObject(), root);
}

void Canvas::PlaceElement(GameObject& child, UIRect& r, float pressScale, Frame& frame)
{
    const UILocalRect& p = frame.rect;
    const Vec2 aMin{p.x + p.width * r.m_anchorMin.x, p.y + p.height * r.m_anchorMin.y};
    const Vec2 aMax{p.x + p.width * r.m_anchorMax.x, p.y + p.height * r.m_anchorMax.y};
    // Anchors are fractions of the parent's rectangle. When they coincide the size is m_sizeDelta
    // alone; when apart the element stretches: anchors 0 and 1 in a parent 1000 wide with a delta
    // of -40 give a width of 960.
    const Vec2 size = (aMax - aMin) + r.m_sizeDelta;
    const Vec2 ref{math::Lerp(aMin.x, aMax.x, r.m_pivot.x), math::Lerp(aMin.y, aMax.y, r.m_pivot.y)};
    const Transform& t = child.transform();
    // The Transform's local position is added to the anchored one, so moving the Transform offsets
    // the element from its anchors.
    const Vec2 pivotPos = ref + r.m_anchoredPosition + t.localPosition().xy();
    const Vec2 scl = t.localScale().xy() * pressScale;
    // Applied right to left: scale, rotate, then move to the pivot. The press scale therefore
    // works about the pivot, and it reaches the children through toCanvas.
    const Affine2 local =
        Affine2::Translate(pivotPos) * Affine2::Rotate(t.localRotation()) * Affine2::Scale(scl);
    r.m_parentToCanvas = frame.toCanvas;
    r.m_toCanvas = frame.toCanvas * local;
    // The pivot is the element's local origin: with pivot 0.5 and size 200×100 the rectangle
    // starts at (-100, -50).
    r.m_rect = {-r.m_pivot.x * size.x, -r.m_pivot.y * size.y, size.x, size.y};
    r.m_canvasToScreen = m_canvasToScreen;
    r.m_canvas = this;
    frame.toCanvas = r.m_toCanvas;
    frame.rect = r.m_rect;
}

void Canvas::LayoutChildren(GameObject& parent, const Frame& frame)
{
    for (GameObject* child : parent.children()) {
        if (!child->activeInHierarchy()) continue;
        // Each child works on its own copy, so changes to the frame pass down to its descendants
        // but not across to its siblings.
        Frame f = frame;
        if (auto* g = Enabled<CanvasGroup>(*child)) {
            // A group that ignores its parents replaces the inherited state. Otherwise alphas
            // multiply, so 0.5 inside 0.5 gives 0.25, and the flags can only be switched off.
            if (g->ignoreParentGroups) {
                f.alpha = g->alpha();
                f.interactable = g->interactable();
                f.blocks = g->blocksRaycasts();
            } else {
                f.alpha *= g->alpha();
                f.interactable = f.interactable && g->interactable();
                f.blocks = f.blocks && g->blocksRaycasts();
            }
        }
        Node node{child,
                  child->GetComponent<UIRect>(),
                  Enabled<UIImage>(*child),
                  Enabled<UIText>(*child),
                  Enabled<UIButton>(*child),
                  Enabled<UIToggle>(*child),
                  Enabled<ScrollList>(*child),
                  false,
                  f.alpha,
                  f.interactable,
                  f.blocks,
                  0};
        // A clipping node must have a rect, because Raycast uses it without a check.
        node.clips = node.rect && ((node.list && node.list->clipContent) || Enabled<RectMask>(*child));
        // An object without a UIRect leaves the frame as it was, so its children anchor to the
        // nearest placed ancestor.
        if (UIRect* r = node.rect)
            PlaceElement(*child, *r, node.button ? node.button->FeedbackScale() : 1.0f, f);
        // An index is kept, not a reference, because the recursion appends to m_nodes and may
        // reallocate it. If node 3 has two descendants, its subtreeEnd becomes 6.
        const size_t index = m_nodes.size();
        m_nodes.push_back(node);
        LayoutChildren(*child, f);
        m_nodes[index].subtreeEnd = m_nodes.size();
    }
}

void Canvas::PlaceEveryElement(GameObject& parent, const Frame& frame)
{
    // Unlike LayoutChildren, this does not test for activity and records no nodes. Groups are left
    // out because they do not affect placement.
    for (GameObject* child : parent.children()) {
        Frame f = frame;
        if (UIRect* r = child->GetComponent<UIRect>()) {
            const UIButton* button = Enabled<UIButton>(*child);
            PlaceElement(*child, *r, button ? button->FeedbackScale() : 1.0f, f);
        }
        PlaceEveryElement(*child, f);
    }
}

void Canvas::Draw(DrawContext& ctx, const Affine2& pictureToDevice)
{
    const Affine2 toDevice = pictureToDevice * m_canvasToScreen;
    constexpr int kMaxClips = 16;
    size_t clipEnds[kMaxClips];
    SDL_Rect clips[kMaxClips];
    int clipDepth = 0;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        // Closes the masks whose subtree is finished before this node is drawn; several can end at
        // the same node.
        while (clipDepth > 0 && i >= clipEnds[clipDepth - 1]) {
            ctx.PopClip();
            --clipDepth;
        }
        const Node& n = m_nodes[i];
        if (!n.rect) continue;
        const Affine2 m = toDevice * n.rect->m_toCanvas;
        const SDL_Rect bounds = DeviceBounds(n.rect->m_rect, m);
        // Wholly outside the innermost mask: nothing of it would show.
        const bool visible = clipDepth == 0 || Overlap(bounds, clips[clipDepth - 1]);
        if (visible && n.alpha > 0.001f) {
            if (n.image) n.image->Draw(ctx, n.rect->m_rect, m, n.alpha);
            if (n.text) n.text->Draw(ctx, n.rect->m_rect, m, n.alpha);
        }
        // Reached even when the element itself was not drawn, since its descendants still need the
        // clip. The arrays hold 16 levels; a deeper mask is not pushed.
        if (n.clips && clipDepth < kMaxClips) {
            // The context receives the mask's own bounds, while `clips` keeps the intersection
            // with the outer masks for the visibility test above.
            SDL_Rect clip = bounds;
            if (clipDepth > 0 && !SDL_IntersectRect(&clips[clipDepth - 1], &bounds, &clip))
                clip = {bounds.x, bounds.y, 0, 0};
            ctx.PushClip(bounds);
            clips[clipDepth] = clip;
            clipEnds[clipDepth++] = n.subtreeEnd;
        }
    }
    // Masks whose subtree runs to the end of the list are still open here; each push needs its
    // pop.
    while (clipDepth-- > 0)
        ctx.PopClip();
}

void Canvas::Raycast(Vec2 screen, std::vector<UIHit>& out) const
{
    // A point outside a mask's rectangle does not reach what it hides.
    auto clippedAway = [&](size_t index) {
        // Ancestors come earlier in the list, and the subtreeEnd test picks them out from other
        // earlier nodes. A mask does not clip itself.
        for (size_t j = 0; j < index; ++j) {
            const Node& n = m_nodes[j];
            if (n.clips && index < n.subtreeEnd && !n.rect->ContainsScreenPoint(screen)) return true;
        }
        return false;
    };
    // Walking the drawing order backwards puts the topmost element first. The test comes before
    // the decrement, so the unsigned index stops properly at 0.
    for (size_t k = m_nodes.size(); k-- > 0;) {
        const Node& n = m_nodes[k];
        // A node whose groups do not block lets the point through. One that is merely not
        // interactable is still reported, with its flag.
        if (!n.rect || !n.blocks) continue;
        const bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget);
        if (!target || !n.rect->ContainsScreenPoint(screen) || clippedAway(k)) continue;
        out.push_back({n.object, n.object->layer, n.interactable});
    }
}

Canvas::PointerTargets Canvas::TargetsAt(Vec2 screen) const
{
    PointerTargets t;
    std::vector<UIHit> hits;
    Raycast(screen, hits);
    if (hits.empty()) return t;
    t.blocked = true;
    auto nodeOf = [&](const GameObject* o) -> const Node* {
        for (const Node& n : m_nodes)
            if (n.object == o) return &n;
        return nullptr;
    };
    // Climbs from the topmost hit only, so a label inside a button finds the button, and elements
    // underneath are not considered.
    for (GameObject* o = hits.front().object; o && o != &gameObject(); o = o->parent()) {
        const Node* n = nodeOf(o);
        if (!n) break;
        // The nearest usable button or toggle ends that search, but the climb goes on for a list,
        // so a button in a scrolling list yields both. Controls that are not interactable are
        // passed over, though `blocked` stays true.
        if (!t.button && !t.toggle) {
            if (n->button && n->button->interactable && n->interactable) t.button = n->button;
            if (n->toggle && n->toggle->interactable && n->interactable) t.toggle = n->toggle;
        }
        if (!t.list && n->list && n->interactable) t.list = n->list;
    }
    return t;
}

bool Canvas::GetWorldBounds(WorldBounds& out) const
{
    if (renderMode != CanvasRenderMode::WorldSpace) return false;
    const float k = transform().lossyScale().x;
    // The absolute value keeps the minimum below the maximum for a mirrored canvas: a size of 100
    // with scale -0.02 gives a half extent of 1.
    const Vec2 half = worldCanvasSize * (0.5f * std::fabs(k));
    const Vec2 c = transform().position().xy();
    out = {c - half, c + half, transform().position().z};
    return true;
}

void Canvas::DrawWorld(DrawContext& ctx)
{
    if (!m_renderer) return;
    // Laid out again at each draw because the matrix depends on the camera and on the object's
    // position, which may have changed.
    Layout(m_renderer->ScreenSize());
    const float s = m_renderer->display().drawScale();
    const Vec2 off = m_renderer->display().drawOffset();
    Draw(ctx, {s, 0, 0, s, off.x, off.y});
}

} // namespace bc
