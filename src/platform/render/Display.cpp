/*
 * Shows a picture of fixed size in a window, or keeps it in memory when headless. Drawing goes
 * either straight to the window through an accelerated SDL renderer, or into a software surface
 * that Present scales onto the window. UpdateViewport works out the scale and offset that centre
 * the picture, and PumpEvents applies their inverse so that listeners get mouse and touch
 * positions in picture terms. It has to run again whenever the output size changes.
 */
#include "platform/render/Display.h"

#include "platform/core/Log.h"
#include "platform/detail/RenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

namespace bc {

Display::Display(Token) {}

namespace {
constexpr int kMaxPictureSide = 16384;

std::string SdlError()
{
    return SDL_GetError();
}
} // namespace

std::unique_ptr<Display> Display::Create(const DisplayOptions& options)
{
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxPictureSide ||
        options.height > kMaxPictureSide) {
        Log::Error("Display: picture size " + std::to_string(options.width) + "x" +
                   std::to_string(options.height) + " is out of range (1.." +
                   std::to_string(kMaxPictureSide) + " per side)");
        return nullptr;
    }
    auto d = std::make_unique<Display>(Token{});
    d->m_width = options.width;
    d->m_height = options.height;
    d->m_headless = options.headless;
    if (options.headless) {
        // On failure the half-built Display is destroyed on return, and its destructor releases
        // whatever had been opened by then.
        if (!d->OpenPictureSurface()) return nullptr;
    } else if (!d->OpenWindow(options)) {
        return nullptr;
    }
    // Needs the device made above, whose output size it reads when drawing is accelerated. Present
    // and WindowToPicture depend on the result.
    d->UpdateViewport();
    if (!options.headless) {
        const char* driver = SDL_GetCurrentVideoDriver();
        Log::Info("Display: " + std::to_string(d->m_width) + "x" + std::to_string(d->m_height) +
                  " window on " + (driver ? driver : "?") + ", drawn by " + d->rendererName());
    }
    return d;
}

bool Display::OpenPictureSurface()
{
    m_pictureSurface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_pictureSurface) {
        Log::Error("Display: could not create the picture surface: " + SdlError());
        return false;
    }
    // The debug panel draws through an SDL renderer; this one writes into the same surface.
    m_renderer = SDL_CreateSoftwareRenderer(m_pictureSurface);
    if (!m_renderer) {
        Log::Error("Display: could not create the software renderer: " + SdlError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_device = MakeSoftwareDevice(m_pictureSurface);
    return true;
}

bool Display::OpenWindow(const DisplayOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Display: could not start the video system: " + SdlError() +
                   " (run with --headless without a display)");
        return false;
    }
    // Records that the subsystem was started, so the destructor shuts it down just in that case.
    m_sdlVideo = true;
    // With high DPI allowed, the output may have more pixels than the window has units;
    // m_windowPixelRatio holds the factor between them.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_width, m_height, flags);
    if (!m_window) {
        Log::Error("Display: could not open a " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                   " window: " + SdlError());
        return false;
    }
    if (!options.forceSoftware) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        m_renderer = SDL_CreateRenderer(m_window, -1, rflags);
        // Not fatal: with m_renderer still null, control falls through to OpenPictureSurface.
        if (!m_renderer)
            Log::Warning("Display: no accelerated renderer (" + SdlError() + "), drawing in software");
    }
    if (m_renderer) {
        SDL_RendererInfo info{};
        // The flag is a request, so the renderer is asked what it actually granted.
        if (SDL_GetRendererInfo(m_renderer, &info) == 0)
            m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        m_device = MakeGpuDevice(m_renderer, &m_textureOwner);
        return true;
    }
    return OpenPictureSurface();
}

Display::~Display()
{
    // The order matters: the device and textures depend on the renderer, a software renderer draws
    // into the picture surface, and an accelerated one belongs to the window. Each goes before
    // what it uses.
    m_device.reset();
    m_textureOwner.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_pictureSurface) SDL_FreeSurface(m_pictureSurface);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::UpdateViewport()
{
    int winW = m_width, winH = m_height;
    if (m_window) SDL_GetWindowSize(m_window, &winW, &winH);
    // At least 1, because the width is a divisor for the pixel ratio below.
    winW = std::max(winW, 1);
    winH = std::max(winH, 1);
    if (!software()) {
        const SDL_Point out = m_device->OutputSize();
        const float ow = float(std::max(out.x, 1)), oh = float(std::max(out.y, 1));
        // The smaller ratio fits the whole picture and leaves bars on the other axis. A 540x960
        // picture on a 1920x1080 output gets min(3.56, 1.125) = 1.125, is 607.5 pixels wide and
        // starts at x = floor(656.25) = 656, y = 0.
        m_drawScale = std::min(ow / float(m_width), oh / float(m_height));
        m_drawOffset = {std::floor((ow - m_width * m_drawScale) * 0.5f),
                        std::floor((oh - m_height * m_drawScale) * 0.5f)};
        m_windowPixelRatio = ow / float(winW);
        m_presentScale = m_drawScale;
        m_presentOffset = m_drawOffset;
        return;
    }
    // In software the picture is drawn at its own size from the origin; fitting it to the window
    // is left to Present, so the draw and present values differ here.
    m_drawScale = 1;
    m_drawOffset = {};
    m_windowPixelRatio = 1;
    if (m_window) {
        int sw = winW, sh = winH;
        // Without a window surface the window size stands in, giving a pixel ratio of 1.
        if (SDL_Surface* s = SDL_GetWindowSurface(m_window)) {
            sw = s->w;
            sh = s->h;
        }
        m_windowPixelRatio = float(sw) / float(winW);
        m_presentScale = std::min(float(sw) / float(m_width), float(sh) / float(m_height));
        m_presentOffset = {std::floor((sw - m_width * m_presentScale) * 0.5f),
                           std::floor((sh - m_height * m_presentScale) * 0.5f)};
    } else {
        m_presentScale = 1;
        m_presentOffset = {};
    }
}

std::string Display::rendererName() const
{
    if (software()) return "software";
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name ? info.name : "unknown";
}

SDL_Rect Display::drawViewport() const
{
    // Offsets are whole already, sizes are rounded: a width of 607.5 becomes 608.
    return {int(m_drawOffset.x), int(m_drawOffset.y), int(std::lround(m_width * m_drawScale)),
            int(std::lround(m_height * m_drawScale))};
}

Vec2 Display::WindowToPicture(Vec2 window) const
{
    // Window units become output pixels first, then the offset and scale are undone. Points on the
    // bars fall outside the picture: with offset 656 and scale 1.125, x = 600 gives about -49.8.
    const Vec2 px = window * m_windowPixelRatio;
    return (px - m_presentOffset) / m_presentScale;
}

void Display::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        m_quitRequested = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED ||
            event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            UpdateViewport();
        else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            m_quitRequested = true;
        break;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        // Every texture is gone: bitmaps see their owner expire and upload again.
        m_textureOwner = std::make_shared<int>(0);
        UpdateViewport();
        break;
    default:
        break;
    }
}

void Display::PumpEvents(const std::function<void(const SDL_Event&)>& forward)
{
    SDL_Event e;
    while (SDL_PollEvent(&e) > 0) {
        auto toPicture = [this](Sint32& x, Sint32& y) {
            const Vec2 p = WindowToPicture({float(x), float(y)});
            // Floor, not a plain cast, which would turn -0.5 into 0 and move a point on the bar
            // into the picture.
            x = static_cast<Sint32>(std::floor(p.x));
            y = static_cast<Sint32>(std::floor(p.y));
        };
        switch (e.type) {
        case SDL_MOUSEMOTION: {
            toPicture(e.motion.x, e.motion.y);
            // Relative motion is a difference, so it takes the scale but not the offset: at pixel
            // ratio 1 and scale 1.125, a move of 9 becomes 8.
            const float k = m_windowPixelRatio / m_presentScale;
            e.motion.xrel = static_cast<Sint32>(std::lround(e.motion.xrel * k));
            e.motion.yrel = static_cast<Sint32>(std::lround(e.motion.yrel * k));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            toPicture(e.button.x, e.button.y);
            break;
        case SDL_MOUSEWHEEL:
            toPicture(e.wheel.mouseX, e.wheel.mouseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (m_window) {
                int winW = 1, winH = 1;
                SDL_GetWindowSize(m_window, &winW, &winH);
                // SDL gives fingers as fractions of the window. They become window units, then
                // picture pixels, then fractions of the picture, and may leave 0..1 on the bars.
                // Without a window they pass unchanged.
                const Vec2 p = WindowToPicture({e.tfinger.x * winW, e.tfinger.y * winH});
                const float k = m_windowPixelRatio / m_presentScale;
                e.tfinger.x = p.x / float(m_width);
                e.tfinger.y = p.y / float(m_height);
                e.tfinger.dx = e.tfinger.dx * winW * k / float(m_width);
                e.tfinger.dy = e.tfinger.dy * winH * k / float(m_height);
            }
            break;
        default:
            break;
        }
        // Handled here before forwarding, so a listener that hears of a resize already finds the
        // new viewport, and the next event in the queue is converted with it.
        HandleEvent(e);
        if (forward) forward(e);
    }
}

void Display::Present()
{
    // Comes before the window check so that headless drawing is also carried out.
    m_device->Flush();
    if (!m_window) return;
    if (!software()) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    // SDL batches render commands; this gets those of the software renderer into the picture
    // surface before it is copied.
    SDL_RenderFlush(m_renderer);
    SDL_Surface* ws = SDL_GetWindowSurface(m_window);
    if (!ws) return;
    UpdateViewport(); // the window surface changes with every resize
    // Blackens the whole window surface, which leaves the bars black around the picture.
    SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    SDL_Rect dst{int(m_presentOffset.x), int(m_presentOffset.y), int(std::lround(m_width * m_presentScale)),
                 int(std::lround(m_height * m_presentScale))};
    SDL_BlitScaled(m_pictureSurface, nullptr, ws, &dst);
    SDL_UpdateWindowSurface(m_window);
}

// Returns a new surface of the picture's size that the caller must free with SDL_FreeSurface, or
// null on failure. When accelerated, capture before Present: SDL leaves the back buffer undefined
// after presenting.
SDL_Surface* Display::CapturePicture()
{
    m_device->Flush();
    SDL_RenderFlush(m_renderer);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        Log::Error("Display: could not allocate the screenshot: " + SdlError());
        return nullptr;
    }
    if (software()) {
        // Without blending, alpha is copied as it is instead of being mixed with the empty target.
        SDL_SetSurfaceBlendMode(m_pictureSurface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(m_pictureSurface, nullptr, out, nullptr);
        return out;
    }
    // The accelerated picture exists only at its on-screen size, so that area is read back and
    // scaled to the picture's: 608x1080 becomes 540x960 in the example of UpdateViewport.
    const SDL_Rect vp = drawViewport();
    SDL_Surface* read = SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!read ||
        SDL_RenderReadPixels(m_renderer, &vp, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
        Log::Error("Display: could not read the picture back: " + SdlError());
        // Either step may have failed, so read can be null here, while out is always allocated.
        if (read) SDL_FreeSurface(read);
        SDL_FreeSurface(out);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(read, SDL_BLENDMODE_NONE);
    if (vp.w == m_width && vp.h == m_height)
        SDL_BlitSurface(read, nullptr, out, nullptr);
    else
        SDL_BlitScaled(read, nullptr, out, nullptr);
    SDL_FreeSurface(read);
    return out;
}

bool Display::SaveScreenshot(const std::filesystem::path& path)
{
    SDL_Surface* picture = CapturePicture();
    if (!picture) return false;
    const int rc = IMG_SavePNG(picture, path.string().c_str());
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(picture);
    if (rc != 0) {
        Log::Error("Could not save the screenshot " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace bc
