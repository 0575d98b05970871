/*
 * Checks the shapes that the physics world reports and the outlines that the debug view paints for
 * them. The fixture sets up a scene without gravity and a camera that maps world units to a known
 * pixel grid, so a collider's edge can be looked up at a computed pixel. The first test reads the
 * shapes directly through VisitShapes; the second draws, captures the picture and compares single
 * pixels with the view's colours. Draw has to come before Pixel, as it provides the picture that
 * Pixel reads.
 */
#include "platform/debug/PhysicsDebugView.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "support/TestScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace bc {
namespace {

struct PhysicsPicture : test::TestScene {
    PhysicsPicture() : TestScene(Modules())
    {
        physics->SetGravity({0, 0});
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        auto& camera = cam.AddComponent<Camera>();
        // The size is half the view's height, so 4 units span 200 pixels. World (x, y) lands at
        // (100 + 50x, 100 - 50y): (1, 0.5) becomes (150, 75).
        camera.orthographicSize = 2; // 50 pixels a unit on a 200 × 200 picture
        camera.backgroundColor = Color::Black();
        view = std::make_unique<PhysicsDebugView>(*physics, *renderer);
    }
    ~PhysicsPicture()
    {
        // The view was built on the scene's physics and renderer, so it is released while the base
        // class still has them.
        view.reset();
        if (picture) SDL_FreeSurface(picture);
    }
    void Draw()
    {
        Frame();
        // The fixture owns the captured surface, so the previous one is freed before its pointer
        // is replaced.
        if (picture) SDL_FreeSurface(picture);
        picture = display->CapturePicture();
    }
    [[nodiscard]] Color Pixel(int x, int y) const
    {
        const uint32_t p = static_cast<const uint32_t*>(picture->pixels)[y * (picture->pitch / 4) + x];
        // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is ignored
        // and alpha is reported as 1.
        return {float((p >> 16) & 0xFF) / 255, float((p >> 8) & 0xFF) / 255, float(p & 0xFF) / 255, 1};
    }
    // The order of arguments matters: a is the pixel and b the full colour. A channel of 1 in b
    // accepts about 0.84 to 0.96, and black accepts anything below 0.06.
    [[nodiscard]] static bool Near(Color a, Color b) // the outline is drawn at 90 % over black
    {
        return std::fabs(a.r - b.r * 0.9f) < 0.06f && std::fabs(a.g - b.g * 0.9f) < 0.06f &&
               std::fabs(a.b - b.b * 0.9f) < 0.06f;
    }

    // Static because its result is passed to the base constructor, before this object's own
    // members exist.
    static test::TestSceneOptions Modules()
    {
        test::TestSceneOptions o;
        o.physics = true;
        o.display = DisplayOptions{.width = 200, .height = 200, .headless = true};
        return o;
    }
    std::unique_ptr<PhysicsDebugView> view;
    SDL_Surface* picture = nullptr;
};

TEST(PhysicsShapes, EveryTakingPartColliderIsVisitedInWorldUnits)
{
    PhysicsPicture scene;
    GameObject& ball = scene.engine.CreateObject("ball");
    ball.transform().SetPosition({2, 3, 0});
    ball.transform().SetLocalScale({2, 2, 1});
    // Only the ball has a body, and without gravity it stays at (2, 3). The wall and the gate have
    // none, yet they are still visited.
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    GameObject& wall = scene.engine.CreateObject("wall");
    wall.transform().SetPosition({-3, 4, 0});
    wall.transform().SetRotation(90);
    wall.AddComponent<BoxCollider2D>().SetSize({2, 1});
    GameObject& gate = scene.engine.CreateObject("gate");
    gate.AddComponent<BoxCollider2D>().SetTrigger(true);
    GameObject& off = scene.engine.CreateObject("off");
    off.AddComponent<BoxCollider2D>().SetEnabled(false);
    scene.Frames(3);

    std::vector<PhysicsShapeView> seen;
    scene.physics->VisitShapes([&](const PhysicsShapeView& s) { seen.push_back(s); });
    ASSERT_EQ(seen.size(), 3u) << "the disabled collider takes no part";
    int circles = 0, triggers = 0;
    for (const PhysicsShapeView& s : seen) {
        if (s.circle) {
            ++circles;
            EXPECT_NEAR(s.center.x, 2, 1e-4);
            EXPECT_NEAR(s.center.y, 3, 1e-4);
            EXPECT_NEAR(s.radius, 1, 1e-4) << "the object's scale applies";
            EXPECT_TRUE(s.dynamic);
        } else if (s.trigger) {
            ++triggers;
            EXPECT_FALSE(s.dynamic);
        } else {
            ASSERT_EQ(s.cornerCount, 4);
            // Compares the extent and not the corners one by one, so their order does not matter.
            // The start values of ±99 lie outside any coordinate in this scene. Centred on (-3,
            // 4), the turned box spans -3.5 to -2.5 and 3 to 5.
            float minX = 99, maxX = -99, minY = 99, maxY = -99;
            for (int i = 0; i < 4; ++i) {
                minX = std::min(minX, s.corners[size_t(i)].x);
                maxX = std::max(maxX, s.corners[size_t(i)].x);
                minY = std::min(minY, s.corners[size_t(i)].y);
                maxY = std::max(maxY, s.corners[size_t(i)].y);
            }
            // 2 × 1 turned a quarter turn: 1 wide, 2 tall.
            EXPECT_NEAR(minX, -3.5f, 1e-4);
            EXPECT_NEAR(maxX, -2.5f, 1e-4);
            EXPECT_NEAR(minY, 3.0f, 1e-4);
            EXPECT_NEAR(maxY, 5.0f, 1e-4);
        }
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(triggers, 1);
}

TEST(PhysicsShapes, OutlinesAreDrawnOverThePictureInTheirColoursWhileVisible)
{
    PhysicsPicture scene;
    GameObject& gate = scene.engine.CreateObject("gate");
    gate.transform().SetPosition({1, 0, 0});
    auto& box = gate.AddComponent<BoxCollider2D>();
    box.SetSize({1, 1});
    box.SetTrigger(true);
    GameObject& ball = scene.engine.CreateObject("ball");
    ball.transform().SetPosition({-1, 0, 0});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    scene.Frames(3);

    // The box's top edge at y = 0.5 → picture row 75; the circle's top at picture (50, 75).
    scene.Draw();
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(150, 75), Color::Black())) << "hidden: nothing drawn";
    scene.view->SetVisible(true);
    scene.Draw();
    EXPECT_EQ(scene.view->shapesDrawn(), 2);
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(150, 75), PhysicsDebugView::kTrigger));
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(50, 76), PhysicsDebugView::kDynamic));
    // The ball's centre is at pixel (50, 100) with a radius of 25 pixels. Unturned, its line runs
    // right towards (75, 100), and this point lies on it, well inside the outline.
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(65, 100), PhysicsDebugView::kDynamic)) << "its spin line";
    // The middle of the gate's box, which would be coloured if shapes were filled.
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(150, 100), Color::Black())) << "outlines only";

    scene.RunFor(1.5); // at rest long enough for the body to sleep
    scene.Draw();
    // The same pixel as before now has another colour: the body has not changed place, only fallen
    // asleep.
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(50, 76), PhysicsDebugView::kAsleep));
    scene.view->SetVisible(false);
    scene.Draw();
    EXPECT_TRUE(PhysicsPicture::Near(scene.Pixel(150, 75), Color::Black()));
}

} // namespace
} // namespace bc
