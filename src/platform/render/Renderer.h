#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/RenderStats.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLayout.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace bc {

class DrawContext;
class TextRenderer;

class Camera;
class Display;
class Engine;
class ScrollList;
class UIButton;
class UIToggle;
class WorldDrawable;

/// The drawing module. Each frame, in Render(): every enabled camera (ascending depth) draws the
/// world drawables inside its view in depth order, then the screen canvases draw over the picture.
/// After the frame (EndFrame) a scheduled screenshot is taken and the picture presented.
/// Renderers, cameras and canvases register themselves while enabled. The display must outlive
/// the renderer (create it before the engine).
class Renderer : public EngineModule {
public:
    Renderer(Engine& engine, Display& display);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Follows the Input module's primary pointer (when there is one) for the interface.
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;
    /// Hands the input the main camera of the new scene.
    void OnSceneLoaded() override;

    [[nodiscard]] Display& display() const { return m_display; }
    [[nodiscard]] TextRenderer& text() { return *m_text; }
    /// Picture size in pixels.
    [[nodiscard]] Vec2 ScreenSize() const;
    /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    [[nodiscard]] Camera* MainCamera() const;
    [[nodiscard]] const RenderStats& stats() const { return m_stats; }
    /// Present the picture after each frame (on by default; a no-op when headless).
    bool presentEachFrame = true;
    /// Draw only the frames a screenshot is taken of (headless runs: nobody sees the others).
    bool drawOnlyForScreenshots = false;

    /// Saves the picture as a PNG at the end of drawn frame number `frame` (1 = the first frame).
    /// The outcome is logged and raised through OnScreenshot(path, saved).
    void ScheduleScreenshot(std::filesystem::path path, uint64_t frame);
    [[nodiscard]] bool ScreenshotPending() const { return m_screenshotPath.has_value(); }
    Event<const std::filesystem::path&, bool> OnScreenshot;

    // --- interface queries and pointer --------------------------------------------------------
    /// Every touch-taking interface element under a screen point (picture pixels), topmost first,
    /// with its layer; elements under groups that do not block touches are not reported.
    [[nodiscard]] std::vector<UIHit> RaycastUI(Vec2 screen);
    /// True when some interface element takes touches at this point.
    [[nodiscard]] bool IsOverBlockingUI(Vec2 screen);
    /// The primary pointer's state this frame (screen position in picture pixels): presses,
    /// releases and drags go to the buttons, toggles and scroll lists under it. Done each frame
    /// from the Input module when the engine has one; call it yourself otherwise.
    void FeedPointer(bool down, Vec2 screen);
    /// Pixels a press must travel over a scroll list before it becomes a drag.
    float dragThreshold = 12.0f;

    // --- registration (used by the components) ------------------------------------------------
    void AddDrawable(WorldDrawable& d);
    void RemoveDrawable(WorldDrawable& d);
    void MarkOrderDirty() { m_orderDirty = true; }
    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);

private:
    void SortDrawables();
    void LayoutCanvases();
    [[nodiscard]] Canvas::PointerTargets TargetsAt(Vec2 screen);

    Engine& m_engine;
    Display& m_display;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<DrawContext> m_ctx;
    std::vector<WorldDrawable*> m_drawables;
    bool m_orderDirty = false;
    uint64_t m_nextSerial = 0;
    std::vector<Camera*> m_cameras;
    std::vector<Camera*> m_cameraScratch;
    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_canvasScratch;
    RenderStats m_stats;
    std::optional<std::filesystem::path> m_screenshotPath;
    uint64_t m_screenshotFrame = 0;
    // Pointer state.
    bool m_pointerDown = false;
    bool m_dragging = false;
    Vec2 m_pressPos{}, m_lastPos{};
    Ref<UIButton> m_pressedButton;
    Ref<UIToggle> m_pressedToggle;
    Ref<ScrollList> m_pressedList;
};

} // namespace bc
