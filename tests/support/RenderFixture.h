#pragma once
#include "platform/detail/RenderDevice.h"
#include "platform/detail/TextRenderer.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRect.h"
#include "support/TestScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace bc::test {

/// A headless picture with an engine, a renderer and a main camera (orthographic size 5, black
/// background, at the origin).
class RenderFixture : public TestScene {
public:
    explicit RenderFixture(int width = 200, int height = 200) : TestScene(HeadlessPicture(width, height))
    {
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Black();
    }
    ~RenderFixture()
    {
        if (picture) SDL_FreeSurface(picture);
    }
    RenderFixture(const RenderFixture&) = delete;
    RenderFixture& operator=(const RenderFixture&) = delete;

    /// Runs one frame and keeps a copy of the picture for Pixel().
    void Frame()
    {
        TestScene::Frame();
        if (picture) SDL_FreeSurface(picture);
        picture = display->CapturePicture();
    }
    [[nodiscard]] SDL_Color Pixel(int x, int y) const
    {
        const auto* row =
            static_cast<const uint32_t*>(picture->pixels) + static_cast<ptrdiff_t>(y) * (picture->pitch / 4);
        const uint32_t p = row[x];
        return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    }
    [[nodiscard]] static bool Near(SDL_Color a, SDL_Color b, int tolerance = 4)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    [[nodiscard]] bool PixelIs(int x, int y, Color c, int tolerance = 4) const
    {
        return Near(Pixel(x, y), ToSdlColor(c), tolerance);
    }

    /// A screen canvas whose units are picture pixels (y up).
    Canvas& AddCanvas()
    {
        GameObject& o = engine.CreateObject("Canvas");
        auto& c = o.AddComponent<Canvas>();
        c.referenceResolution = display->size();
        return c;
    }
    /// An element centred at `position` (canvas units from the parent's centre) of `size`.
    UIRect& AddElement(GameObject& parent, Vec2 position, Vec2 size, const char* name = "element")
    {
        GameObject& o = engine.CreateObject(name, &parent);
        auto& r = o.AddComponent<UIRect>();
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        return r;
    }

    Camera* camera = nullptr;
    SDL_Surface* picture = nullptr;

private:
    static TestSceneOptions HeadlessPicture(int width, int height)
    {
        DisplayOptions display;
        display.width = width;
        display.height = height;
        display.headless = true;
        TestSceneOptions modules;
        modules.display = display;
        return modules;
    }
};

} // namespace bc::test
