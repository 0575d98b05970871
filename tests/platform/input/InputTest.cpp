/*
 * Drives the input module with hand-made SDL events, scripted pointers and injected actions, then
 * checks what game code sees. Events wait until a frame runs, so the tests send events, call Frame
 * and then read the pointer or key state. Scripts advance with those frames and replace the device
 * while they play. The drag test follows the whole path from script through projector and ray
 * query to a physics body.
 */
#include "support/PhysicsTestScene.h"

#include "platform/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

using namespace bc;
using namespace bc::test;

namespace {

// Layers of a project's touch queries.
constexpr int kClickLayer = 10;
constexpr int kNoStartLayer = 8;

// SDL_Event is a union, so the fields to fill depend on the type: motion events use `motion`, the
// others `button`. Passing SDL_TOUCH_MOUSEID as `which` marks the event as SDL's mouse copy of a
// touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TestSceneOptions WithInput()
{
    TestSceneOptions modules;
    modules.input = true;
    return modules;
}

// A physics scene with input switched on. Frame runs a whole engine frame of 0.02 s, which is what
// makes queued events take effect.
struct InputScene : PhysicsScene {
    InputScene() : PhysicsScene(0.02f, WithInput()) {}
    void Frame() { engine.Frame(step); }
};

/// Drags a kinematic body sideways to where the pointer meets the click plane.
struct Dragger : Component {
    // Must be set before the first Update, which uses it without a check.
    Input* input = nullptr;
    void Update() override
    {
        if (!input->GetPointer()) return;
        auto hit = input->ScreenRaycast(input->pointerPosition(), 1000, LayerMask::Of(kClickLayer));
        if (!hit) return;
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        // Takes x from the hit and y from the body itself, so vertical pointer movement doesn't
        // shift it.
        rb->MovePosition({hit->point.x, rb->position().y});
    }
};

/// A camera stand-in: 10 pixels per world unit, y up.
struct TestCamera : ScreenProjector {
    Ray ScreenPointToRay(Vec2 screen) const override
    {
        // Screen y grows downwards, hence the sign change: pixel (60, -50) gives a ray from (6, 5,
        // -10) heading along +z.
        return {{screen.x / 10, -screen.y / 10, -10}, {0, 0, 1}};
    }
};

} // namespace

TEST(Input, PressHoldLiftEdgesLastOneFrame)
{
    InputScene s;
    s.input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_FALSE(s.input->GetPointerDown()) << "events take effect at the next frame";
    s.Frame();
    EXPECT_TRUE(s.input->GetPointerDown());
    EXPECT_TRUE(s.input->GetPointer());
    EXPECT_EQ(s.input->pointerPosition(), Vec2(10, 20));
    s.input->HandleEvent(Mouse(SDL_MOUSEMOTION, 30, 40));
    s.Frame();
    EXPECT_FALSE(s.input->GetPointerDown());
    EXPECT_TRUE(s.input->GetPointer());
    EXPECT_EQ(s.input->pointerPosition(), Vec2(30, 40));
    s.input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 31, 41));
    s.Frame();
    EXPECT_TRUE(s.input->GetPointerUp());
    EXPECT_FALSE(s.input->GetPointer());
    s.Frame();
    EXPECT_FALSE(s.input->GetPointerUp());

    // A tap within one frame still shows both edges.
    s.input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1));
    // Press and lift arrive before the same frame, so both edges must be kept even though the
    // final state is "not held".
    s.input->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 1, 1));
    s.Frame();
    EXPECT_TRUE(s.input->GetPointerDown());
    EXPECT_TRUE(s.input->GetPointerUp());
    EXPECT_FALSE(s.input->GetPointer());
}

TEST(Input, TouchDrivesThePrimaryPointerAndMouseCopiesAreSkipped)
{
    InputScene s;
    s.input->SetScreenSize({500, 1000});
    s.input->HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // If this copy were not skipped, it would move the pointer to (3, 3).
    s.input->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 3, 3, SDL_TOUCH_MOUSEID)); // SDL's copy of the touch
    s.Frame();
    EXPECT_TRUE(s.input->GetPointerDown());
    // Fractions are scaled by the screen size: 0.5 * 500 = 250 and 0.25 * 1000 = 250.
    EXPECT_EQ(s.input->pointerPosition(), Vec2(250, 250));

    // A second finger neither moves nor lifts the primary pointer.
    s.input->HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    s.input->HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    s.input->HandleEvent(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    s.input->HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    // Fingers 7 and 9 are down and 8 has lifted. The count is already right here, before the next
    // frame runs.
    EXPECT_EQ(s.input->touchCount(), 2);
    s.Frame();
    EXPECT_TRUE(s.input->GetPointer());
    EXPECT_FALSE(s.input->GetPointerUp());
    EXPECT_EQ(s.input->pointerPosition(), Vec2(250, 250));

    // Move and lift fall in one frame; the lift must still report the new place, 0.6 * 500 = 300.
    s.input->HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.6f, 0.25f));
    s.input->HandleEvent(Finger(SDL_FINGERUP, 7, 0.6f, 0.25f));
    s.Frame();
    EXPECT_TRUE(s.input->GetPointerUp());
    EXPECT_FLOAT_EQ(s.input->pointerPosition().x, 300.0f);
}

TEST(Input, KeysHaveEdgesAndIgnoreRepeats)
{
    InputScene s;
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_l;
    s.input->HandleEvent(down);
    s.Frame();
    EXPECT_TRUE(s.input->GetKeyDown(SDLK_l));
    // SDL sends further key-down events flagged as repeats while a key is held; they must not
    // raise a second down edge.
    down.key.repeat = 1;
    s.input->HandleEvent(down);
    s.Frame();
    EXPECT_FALSE(s.input->GetKeyDown(SDLK_l));
    EXPECT_TRUE(s.input->GetKey(SDLK_l));
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_l;
    s.input->HandleEvent(up);
    s.Frame();
    EXPECT_TRUE(s.input->GetKeyUp(SDLK_l));
    EXPECT_FALSE(s.input->GetKey(SDLK_l));
}

TEST(Input, ScriptPlaysOnRealTimeAndShutsOutTheDevice)
{
    InputScene s;                    // 0.02 s frames
    s.engine.time().setTimeScale(3); // scripts follow real time, not game time
    ScriptedPointer script;
    // At 0.02 s a frame, the press at 0.1 s falls on frame 5, the move at 0.2 s on frame 10 and
    // the lift at 0.3 s on frame 15. On game time, three times as fast, the press would come on
    // frame 2.
    script.Press(0.1, {1, 1}).Move(0.2, {2, 2}).Lift(0.3, {3, 3});
    s.input->Play(std::move(script));
    // -1 stands for an edge that never came. The last frame showing an edge is kept, so a repeated
    // edge would fail the test too.
    int downFrame = -1, upFrame = -1;
    for (int f = 1; f <= 20; ++f) {
        s.input->HandleEvent(Mouse(SDL_MOUSEMOTION, 99, 99)); // the real mouse wiggles meanwhile
        s.Frame();
        if (s.input->GetPointerDown()) downFrame = f;
        if (s.input->GetPointerUp()) upFrame = f;
        if (f == 10) {
            EXPECT_EQ(s.input->pointerPosition(), Vec2(2, 2));
        }
    }
    EXPECT_EQ(downFrame, 5);
    EXPECT_EQ(upFrame, 15);
    EXPECT_FALSE(s.input->IsScriptPlaying());
    s.input->HandleEvent(Mouse(SDL_MOUSEMOTION, 99, 99));
    s.Frame();
    EXPECT_EQ(s.input->pointerPosition(), Vec2(99, 99)) << "the device is back once the script ends";
}

TEST(Input, ScriptedDragMovesAKinematicBoxToTheProjectedX)
{
    InputScene s;
    GameObject& plane = s.Box({0, 0}, {100, 100}, true, 0, "click plane");
    plane.layer = kClickLayer;
    // The camera's rays start at z = -10 and run along +z, so the plane lies in front of them.
    plane.transform().SetPosition({0, 0, 1});
    GameObject& box = s.engine.Instantiation([&s](GameObject& o) {
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        o.AddComponent<BoxCollider2D>().SetSize({3, 1});
        o.AddComponent<Dragger>().input = s.input;
    });
    box.transform().SetPosition({0, 5, 0});
    // The test holds this pointer and later resets it; that alone must take the projector away, so
    // the input module must not keep the camera alive.
    auto camera = std::make_shared<TestCamera>();
    s.input->SetProjector(camera);

    ScriptedPointer script;
    // The drag ends after 20 frames. With no lift the pointer stays held, so Dragger goes on
    // working for the remaining frames and after the camera is gone.
    script.Drag(0.0, 0.4, {0, -50}, {60, -50}, 8, false); // held at the end
    s.input->Play(std::move(script));
    for (int i = 0; i < 60; ++i)
        s.Frame();
    EXPECT_NEAR(box.transform().position().x, 6.0f, 1e-4f) << "60 px at 10 px per unit";
    EXPECT_NEAR(box.transform().position().y, 5.0f, 1e-4f);

    // The camera gone, the identity stand-in projects (60, -50) off the plane: the box stays.
    camera.reset();
    for (int i = 0; i < 30; ++i)
        s.Frame();
    EXPECT_NEAR(box.transform().position().x, 6.0f, 1e-4f);
}

TEST(Input, InterfaceHookAndNoStartAreaTest)
{
    InputScene s;
    EXPECT_FALSE(s.input->IsPointerOverInterface()) << "no canvas: nothing is interface";
    s.input->isOverInterface = [](Vec2 p) { return p.y < 100; };
    // Injected actions also wait for the next frame. At y = 50 the hook above says interface; at y
    // = 500 it doesn't.
    s.input->InjectPointer(PointerAction::Press, {20, 50});
    s.Frame();
    EXPECT_TRUE(s.input->IsPointerOverInterface());
    s.input->InjectPointer(PointerAction::Move, {20, 500});
    s.Frame();
    EXPECT_FALSE(s.input->IsPointerOverInterface());

    // With no projector set, pixels serve as world units, so this box covers y 498 to 502 around
    // the pointer. No frame runs before the queries: the new collider and its layer must be found
    // at once.
    GameObject& area = s.Box({20, 500}, {4, 4}, true, 0, "no start");
    area.layer = kNoStartLayer;
    const LayerMask noStart = LayerMask::Of(kNoStartLayer);
    EXPECT_TRUE(s.input->ScreenRaycast(s.input->pointerPosition(), 1000, noStart));
    EXPECT_FALSE(s.input->ScreenRaycast({20, 600}, 1000, noStart));
    EXPECT_FALSE(s.input->ScreenRaycast(s.input->pointerPosition(), 1000, LayerMask::Of(kClickLayer)));
}
