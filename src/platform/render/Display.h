#pragma once
#include "platform/core/Math.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

// The display hands SDL's own types only to the platform (renderer, input, debug panel); game
// code passes them through without seeing their insides.
union SDL_Event;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace bc {

class RenderDevice;

/// How to open the display.
struct DisplayOptions {
    /// Picture size in pixels; also the window's size when it opens. Portrait by default.
    int width = 540;
    int height = 960;
    /// No window: the picture is drawn by the software device into a surface (no video driver needed).
    bool headless = false;
    /// Borderless full screen at the desktop's resolution (windowed runs only).
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting (accelerated renderer only).
    bool vsync = true;
    /// Use the software device even with a window (for machines whose accelerated renderer misbehaves).
    bool forceSoftware = false;
    std::string title = "Ball Cascade";
};

/// The place the game draws into: a resizable, high-DPI aware window whose picture is scaled to fit
/// (aspect kept, bars around it), or an offscreen surface when headless.
///
/// Screen coordinates, everywhere in the game, are picture pixels: origin at the top-left of the
/// picture, y down, 0..width × 0..height whatever the window's real size. The display converts the
/// pointer positions of the events it pumps into these coordinates.
class Display {
public:
    /// Opens the display; on failure logs an error naming the cause and returns null.
    [[nodiscard]] static std::unique_ptr<Display> Create(const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] bool headless() const { return m_headless; }
    /// True when drawing goes through the software device (headless, or no accelerated renderer).
    [[nodiscard]] bool software() const { return m_pictureSurface != nullptr; }
    /// Picture size in pixels.
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] Vec2 size() const { return {float(m_width), float(m_height)}; }

    /// Picture pixels → device pixels: device = offset + picture × scale (above 1 on high-DPI screens).
    [[nodiscard]] float drawScale() const { return m_drawScale; }
    [[nodiscard]] Vec2 drawOffset() const { return m_drawOffset; }
    /// The picture's rectangle in device pixels.
    [[nodiscard]] SDL_Rect drawViewport() const;

    /// The SDL renderer's name ("opengl", "software"...); what draws the picture.
    [[nodiscard]] std::string rendererName() const;
    /// Presenting waits for the screen's refresh (accelerated renderer with vsync), so a frame loop
    /// needs no pacing of its own.
    [[nodiscard]] bool presentWaitsForRefresh() const { return m_vsync; }

    [[nodiscard]] RenderDevice& device() { return *m_device; }
    /// The SDL renderer drawing into the same picture (for the debug panel); never null.
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return m_renderer; }
    /// The window, or null when headless.
    [[nodiscard]] SDL_Window* window() const { return m_window; }

    /// Reacts to window events (resize, high-DPI change, renderer reset) and to quit requests.
    void HandleEvent(const SDL_Event& event);
    /// Polls every pending SDL event: pointer positions are converted to picture pixels (finger
    /// positions stay normalised, but over the picture), then each event is handled here and
    /// passed to `forward` (when given).
    void PumpEvents(const std::function<void(const SDL_Event&)>& forward = {});
    /// Set by a quit event (window closed).
    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }
    /// Window pixels (as SDL reports pointer positions) → picture pixels.
    [[nodiscard]] Vec2 WindowToPicture(Vec2 window) const;

    /// Shows the drawn picture (no-op when headless).
    void Present();
    /// Writes the picture, width × height, as a PNG. Logs and returns false on failure.
    bool SaveScreenshot(const std::filesystem::path& path);
    /// A copy of the picture (ARGB8888, width × height), or null with an error logged.
    [[nodiscard]] SDL_Surface* CapturePicture();

private:
    struct Token {};

public:
    explicit Display(Token);

private:
    bool OpenWindow(const DisplayOptions& options);
    bool OpenPictureSurface();
    void UpdateViewport();

    bool m_headless = true;
    int m_width = 0, m_height = 0;
    bool m_sdlVideo = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_pictureSurface = nullptr; // software drawing target
    std::shared_ptr<const void> m_textureOwner = std::make_shared<int>(0);
    std::unique_ptr<RenderDevice> m_device;
    float m_drawScale = 1;
    Vec2 m_drawOffset{};
    // Window pixels → picture pixels.
    float m_presentScale = 1;
    Vec2 m_presentOffset{};
    float m_windowPixelRatio = 1;
    bool m_quitRequested = false;
    bool m_vsync = false;
};

} // namespace bc
