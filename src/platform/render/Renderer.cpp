/*
 * Keeps the lists of enabled drawables, cameras and canvases, draws them and routes the pointer to
 * the interface. BeginFrame feeds the pointer, Render draws the world once per camera and then the
 * screen canvases, and EndFrame saves a due screenshot and presents. EndFrame must follow Render,
 * whose frame counter decides when the screenshot is due. The lists hold plain pointers without
 * owning them, so an object has to be removed before it is destroyed.
 */
#include "platform/render/Renderer.h"
#include "platform/detail/DrawContext.h"
#include "platform/detail/RenderDevice.h"
#include "platform/detail/TextRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderable.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIToggle.h"

#include <algorithm>
#include <cmath>

namespace bc {

Renderer::Renderer(Engine& engine, Display& display)
    : m_engine(engine), m_display(display), m_text(std::make_unique<TextRenderer>()),
      m_ctx(std::make_unique<DrawContext>(display.device(), m_text.get()))
{
    m_drawables.reserve(1024);
    // Renderers enabled before the module existed did not find it: take them in now.
    for (Renderable* r : engine.FindObjectsOfType<Renderable>(false))
        if (r->isActiveAndEnabled()) AddDrawable(*r);
    for (Camera* c : engine.FindObjectsOfType<Camera>(false))
        if (c->isActiveAndEnabled()) AddCamera(*c);
    for (Canvas* c : engine.FindObjectsOfType<Canvas>(false))
        if (c->isActiveAndEnabled()) AddCanvas(*c);
}

Renderer::~Renderer()
{
    // Components that outlive the module must not call back into it.
    for (WorldDrawable* d : m_drawables)
        d->m_drawRegistry = nullptr;
    for (Camera* c : m_cameras)
        c->m_renderer = nullptr;
}

Vec2 Renderer::ScreenSize() const
{
    return m_display.size();
}

// --- registration ------------------------------------------------------------------------------

void Renderer::AddDrawable(WorldDrawable& d)
{
    // Adding twice changes nothing, so a drawable is listed once and its slot stays valid.
    if (d.m_drawRegistry == this) return;
    d.m_drawRegistry = this;
    d.m_drawSlot = m_drawables.size();
    // The serial survives disabling and enabling again, so ties keep sorting the same way.
    if (d.m_drawSerial == 0) d.m_drawSerial = ++m_nextSerial;
    m_drawables.push_back(&d);
    m_orderDirty = true;
}

void Renderer::RemoveDrawable(WorldDrawable& d)
{
    if (d.m_drawRegistry != this) return;
    // The stored slot avoids a search: the last entry moves into the gap, so removing B from A, B,
    // C, D leaves A, D, C. That breaks the draw order, hence the dirty mark below.
    const size_t slot = d.m_drawSlot;
    if (slot < m_drawables.size() && m_drawables[slot] == &d) {
        m_drawables[slot] = m_drawables.back();
        m_drawables[slot]->m_drawSlot = slot;
        m_drawables.pop_back();
    }
    d.m_drawRegistry = nullptr;
    m_orderDirty = true;
}

// Sorts only after a change. The serial settles the remaining ties, such as two drawables on one
// object, because std::sort doesn't keep equal entries in order. The slots must be rewritten
// afterwards, since RemoveDrawable relies on them.
void Renderer::SortDrawables()
{
    if (!m_orderDirty) return;
    std::sort(m_drawables.begin(), m_drawables.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        const int da = a->DrawDepth(), db = b->DrawDepth();
        if (da != db) return da < db;
        const uint64_t ca = a->DrawCreationOrder(), cb = b->DrawCreationOrder();
        if (ca != cb) return ca < cb;
        return a->m_drawSerial < b->m_drawSerial;
    });
    for (size_t i = 0; i < m_drawables.size(); ++i)
        m_drawables[i]->m_drawSlot = i;
    m_orderDirty = false;
}

void Renderer::AddCamera(Camera& c)
{
    if (c.m_renderer == this) return;
    c.m_renderer = this;
    if (c.m_serial == 0) c.m_serial = ++m_nextSerial;
    m_cameras.push_back(&c);
}

void Renderer::RemoveCamera(Camera& c)
{
    std::erase(m_cameras, &c);
    c.m_renderer = nullptr;
}

void Renderer::AddCanvas(Canvas& c)
{
    c.m_renderer = this;
    // A canvas is in two lists: this one serves layout and pointer tests, the drawables serve the
    // world pass.
    if (std::find(m_canvases.begin(), m_canvases.end(), &c) == m_canvases.end()) m_canvases.push_back(&c);
    AddDrawable(c);
}

void Renderer::RemoveCanvas(Canvas& c)
{
    std::erase(m_canvases, &c);
    RemoveDrawable(c);
    c.m_renderer = nullptr;
}

// A camera tagged "MainCamera" wins at once; otherwise the lowest depth does, and among equals the
// one registered first. Null when there are no cameras.
Camera* Renderer::MainCamera() const
{
    Camera* first = nullptr;
    for (Camera* c : m_cameras) {
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first || c->depth < first->depth) first = c;
    }
    return first;
}

void Renderer::BeginFrame()
{
    const Input* input = m_engine.GetModule<Input>();
    if (!input) return;
    const Vec2 p = input->pointerPosition();
    // If the pointer is already up again, this call makes the press and the next one the release.
    // If it is still held, the next call sees a hold without movement.
    if (input->GetPointerDown()) FeedPointer(true, p); // a tap pressed and lifted in one frame still clicks
    FeedPointer(input->GetPointer(), p);
}

void Renderer::OnSceneLoaded()
{
    if (Camera* c = MainCamera()) c->OfferToInput();
}

// --- drawing -----------------------------------------------------------------------------------

void Renderer::Render()
{
    ++m_stats.frames;
    // The frame is counted before this exit, because a scheduled screenshot waits for that count.
    if (drawOnlyForScreenshots && !(m_screenshotPath && m_stats.frames >= m_screenshotFrame)) return;
    RenderDevice& device = m_display.device();
    device.stats() = {};
    m_stats.drawn = m_stats.culled = m_stats.canvases = 0;

    const float scale = m_display.drawScale();
    const Vec2 offset = m_display.drawOffset();
    const Vec2 screen = ScreenSize();
    const SDL_Rect viewport = m_display.drawViewport();
    // The software surface is exactly the picture, while a window can have bars around it that
    // drawing must not touch.
    const bool bars = !m_display.software();
    m_ctx->ResetClip(bars ? &viewport : nullptr);
    auto fillViewport = [&](Color c) {
        const SDL_Color sc = ToSdlColor(c.WithAlpha(1));
        if (!bars) {
            device.Clear(sc);
            return;
        }
        // Clear would paint the bars too, so only the picture's rectangle is filled.
        const float x0 = float(viewport.x), y0 = float(viewport.y);
        const float x1 = x0 + float(viewport.w), y1 = y0 + float(viewport.h);
        const SDL_FPoint quad[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        device.FillConvex(quad, 4, sc);
    };
    if (bars) device.Clear({0, 0, 0, 255});

    // Sorting a copy leaves m_cameras in registration order, which MainCamera uses to settle equal
    // depths.
    m_cameraScratch = m_cameras;
    std::stable_sort(m_cameraScratch.begin(), m_cameraScratch.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->m_serial < b->m_serial;
    });
    if (m_cameraScratch.empty()) fillViewport(Color::Hex(0x1B2A41));
    SortDrawables();
    bool first = true;
    for (Camera* cam : m_cameraScratch) {
        // The first camera fills the background whatever its flag says, so nothing of the previous
        // frame shows through. Later cameras draw over the picture unless they ask for a fill.
        if (first || cam->clearBackground) fillViewport(cam->backgroundColor);
        first = false;
        const Vec3 camPos = cam->transform().position();
        const float ppu = cam->PixelsPerUnit();
        // Puts the camera's position at the picture's centre in device pixels. For a 540×960
        // picture at scale 2 with no offset that is (540, 960), and 100 pixels per unit become
        // 200.
        m_ctx->SetWorldView(camPos.xy(), ppu * scale,
                            {offset.x + screen.x * 0.5f * scale, offset.y + screen.y * 0.5f * scale});
        Vec2 viewMin, viewMax;
        cam->ViewBounds(viewMin, viewMax);
        const float far = cam->farClipPlane;
        // Drawing may enable or disable drawables (rarely); walk by index over a stable count.
        const size_t n = m_drawables.size();
        for (size_t i = 0; i < n && i < m_drawables.size(); ++i) {
            WorldDrawable* d = m_drawables[i];
            WorldBounds b;
            if (!d->GetWorldBounds(b)) continue;
            // The camera looks along +z: at z −10 with a far limit of 100 it draws depths from −10
            // to 90. Boxes that only touch the edge of the view still count as visible.
            const float dz = b.z - camPos.z;
            if (dz < 0 || dz > far || b.max.x < viewMin.x || b.min.x > viewMax.x || b.max.y < viewMin.y ||
                b.min.y > viewMax.y) {
                ++m_stats.culled;
                continue;
            }
            d->DrawWorld(*m_ctx);
            ++m_stats.drawn;
        }
    }

    // Screen canvases over the world.
    LayoutCanvases();
    const Affine2 pictureToDevice{scale, 0, 0, scale, offset.x, offset.y};
    // LayoutCanvases has just filled this list in ascending order, so higher sorting orders end up
    // on top.
    for (Canvas* c : m_canvasScratch) {
        if (c->renderMode != CanvasRenderMode::ScreenSpace) continue;
        c->Draw(*m_ctx, pictureToDevice);
        ++m_stats.canvases;
    }
    m_ctx->ResetClip(nullptr);
    device.Flush();
    m_stats.device = device.stats();
}

void Renderer::LayoutCanvases()
{
    // Drawing and pointer queries both come through here, so hits are tested against a fresh
    // layout instead of the last frame's. Callers then read m_canvasScratch, which is valid only
    // until the next call.
    m_canvasScratch = m_canvases;
    std::stable_sort(m_canvasScratch.begin(), m_canvasScratch.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : m_canvasScratch)
        if (c->renderMode == CanvasRenderMode::ScreenSpace) c->Layout(ScreenSize());
}

void Renderer::EndFrame()
{
    // Runs before Present, because SDL doesn't guarantee the back buffer's contents afterwards. A
    // frame number already passed is served at the next EndFrame.
    if (m_screenshotPath && m_stats.frames >= m_screenshotFrame) {
        const std::filesystem::path path = *m_screenshotPath;
        // Cleared before the callback, so a handler can schedule another screenshot without losing
        // it.
        m_screenshotPath.reset();
        const bool ok = m_display.SaveScreenshot(path);
        if (ok) Log::Info("Screenshot saved to " + path.string());
        OnScreenshot.Invoke(path, ok);
    }
    if (presentEachFrame) m_display.Present();
}

void Renderer::ScheduleScreenshot(std::filesystem::path path, uint64_t frame)
{
    m_screenshotPath = std::move(path);
    // Frame 0 becomes 1, so nothing is saved before Render has run once.
    m_screenshotFrame = std::max<uint64_t>(frame, 1);
}

// --- interface -----------------------------------------------------------------------------------

std::vector<UIHit> Renderer::RaycastUI(Vec2 screen)
{
    LayoutCanvases();
    std::vector<UIHit> hits;
    // Screen canvases first (they cover the world), the highest sorting order first.
    for (auto it = m_canvasScratch.rbegin(); it != m_canvasScratch.rend(); ++it)
        if ((*it)->renderMode == CanvasRenderMode::ScreenSpace) (*it)->Raycast(screen, hits);
    for (auto it = m_canvasScratch.rbegin(); it != m_canvasScratch.rend(); ++it)
        if ((*it)->renderMode == CanvasRenderMode::WorldSpace) (*it)->Raycast(screen, hits);
    return hits;
}

bool Renderer::IsOverBlockingUI(Vec2 screen)
{
    return !RaycastUI(screen).empty();
}

// Walks the canvases from the topmost down, screen space before world space. The first one that
// blocks the point answers alone, so nothing underneath receives the press.
Canvas::PointerTargets Renderer::TargetsAt(Vec2 screen)
{
    LayoutCanvases();
    for (int pass = 0; pass < 2; ++pass) {
        const CanvasRenderMode mode =
            pass == 0 ? CanvasRenderMode::ScreenSpace : CanvasRenderMode::WorldSpace;
        for (auto it = m_canvasScratch.rbegin(); it != m_canvasScratch.rend(); ++it) {
            if ((*it)->renderMode != mode) continue;
            Canvas::PointerTargets t = (*it)->TargetsAt(screen);
            if (t.blocked) return t;
        }
    }
    return {};
}

// Compares `down` with the state of the last call to tell press, hold and release apart. A press
// remembers its targets, a hold may turn into a list drag, and a release ends either the drag or
// the click.
void Renderer::FeedPointer(bool down, Vec2 screen)
{
    // Unscaled, so dragging keeps its pace when game time is slowed or paused.
    const float dt = m_engine.time().unscaledDeltaTime();
    if (down && !m_pointerDown) {
        const Canvas::PointerTargets t = TargetsAt(screen);
        m_pressedButton = t.button;
        m_pressedToggle = t.toggle;
        m_pressedList = t.list;
        m_pressPos = m_lastPos = screen;
        m_dragging = false;
        if (UIButton* b = m_pressedButton.Get()) b->PointerDown();
    } else if (down && m_pointerDown) {
        ScrollList* list = m_pressedList.Get();
        // Only sideways movement starts a drag, measured from where the press began: with a
        // threshold of 10, a press at x 100 starts dragging beyond 110. The button and toggle are
        // then let go, so lifting the pointer doesn't click them.
        if (list && !m_dragging && std::fabs(screen.x - m_pressPos.x) > dragThreshold) {
            m_dragging = true;
            list->BeginDrag();
            if (UIButton* b = m_pressedButton.Get()) b->CancelPress();
            m_pressedButton.Reset();
            m_pressedToggle.Reset();
        }
        if (list && m_dragging) {
            // Pointer movement is in picture pixels, but the list scrolls in canvas units; without
            // a canvas the two count as equal.
            float unitsPerPixel = 1;
            if (auto* r = list->gameObject().GetComponent<UIRect>(); r && r->canvas())
                unitsPerPixel = r->canvas()->CanvasUnitsPerPixel();
            // Measured from the last call, not from the press, so the list doesn't jump by the
            // whole threshold when the drag starts.
            list->DragBy((screen.x - m_lastPos.x) * unitsPerPixel, dt);
        }
        m_lastPos = screen;
    } else if (!down && m_pointerDown) {
        if (m_dragging) {
            if (ScrollList* list = m_pressedList.Get()) list->EndDrag();
        } else {
            // Looks up the targets again, because a click counts only when the pointer lifts over
            // the element it pressed. The button is told of the release either way; the toggle
            // only on a match.
            const Canvas::PointerTargets t = TargetsAt(screen);
            if (UIButton* b = m_pressedButton.Get()) b->PointerUp(t.button == b);
            if (UIToggle* tg = m_pressedToggle.Get(); tg && t.toggle == tg) tg->Toggle();
        }
        m_pressedButton.Reset();
        m_pressedToggle.Reset();
        m_pressedList.Reset();
        m_dragging = false;
    }
    // Updated last, since the branches above need the previous state.
    m_pointerDown = down;
}

} // namespace bc
