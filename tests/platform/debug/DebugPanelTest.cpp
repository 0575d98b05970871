/*
 * Feeds hand-made SDL events to the debug panel and checks what it takes for itself and what it
 * leaves to the game, how its sections come and go, and what it draws. HandleEvent's return value
 * is the main thing read: true means the panel took the event. Sections live as long as the
 * Connection that Add returns, so the tests keep or drop those on purpose. The tests without
 * drawing pass a null display; the drawing tests use a headless 360 × 640 picture, and call Frame
 * after opening the panel so that its window has been laid out before the pointer is tested.
 */
#include "platform/debug/DebugPanel.h"

#include "platform/debug/PhysicsDebugView.h"
#include "support/RenderFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace bc {
namespace {

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The touch device is the same throughout, so fingers differ by their id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = e.tfinger.y = 0.5f;
    return e;
}

// SDL_Event is a union in which motion and button events have different layouts, so the position
// must go into the member that belongs to the type.
SDL_Event Mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

/// A press and its lift at one point; whether the panel took the press.
bool Click(DebugPanel& panel, int x, int y)
{
    const bool taken = panel.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    EXPECT_EQ(panel.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, x, y)), taken) << "the lift goes with its press";
    return taken;
}

// SDL gives finger positions as fractions of the window: (0.5, 0.8) on the 360 × 640 picture is
// the point (180, 512).
SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e = Finger(type, id);
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Counts how often its one value is read when reads is given; that counter must outlive the
// section, which keeps only the pointer.
DebugSection Named(const char* title, int order, int* reads = nullptr)
{
    DebugSection s(title, order);
    s.Value("v", [reads] {
        if (reads) ++*reads;
        return std::string("x");
    });
    return s;
}

TEST(DebugPanel, ListsSectionsByOrderWhileTheirConnectionsLive)
{
    Engine engine;
    DebugPanel panel(engine, nullptr);
    Connection late = panel.Add(Named("late", 50));
    Connection early = panel.Add(Named("early", 5));
    Connection tie = panel.Add(Named("tie", 50));
    std::vector<std::string> titles;
    for (const DebugSection* s : panel.Sections())
        titles.push_back(s->title());
    // Order 5 comes before 50 although it was added later, and the two sections with 50 keep the
    // order in which they were added.
    EXPECT_EQ(titles, (std::vector<std::string>{DebugPanel::kEngineSection, "early", "late", "tie"}));

    early.Disconnect();
    EXPECT_EQ(panel.FindSection("early"), nullptr);
    {
        Connection scoped = panel.Add(Named("scoped", 1));
        EXPECT_NE(panel.Find("scoped", "v"), nullptr);
    }
    EXPECT_EQ(panel.FindSection("scoped"), nullptr) << "the section goes with its connection";
    EXPECT_NE(panel.FindSection("late"), nullptr);
}

TEST(DebugPanel, ARegistrationMayOutliveThePanel)
{
    Connection kept;
    {
        Engine engine;
        // Held by pointer inside the engine's scope, so the panel goes before the engine it refers
        // to, while the connection outlives both.
        auto panel = std::make_unique<DebugPanel>(engine, nullptr);
        kept = panel->Add(Named("kept", 1));
        EXPECT_TRUE(kept.Connected());
    }
    EXPECT_FALSE(kept.Connected());
    kept.Disconnect(); // nothing left to reach
}

TEST(DebugPanel, F1AndTheThirdFingerToggleIt)
{
    Engine engine;
    DebugPanel panel(engine, nullptr);
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_TRUE(panel.HandleEvent(Key(SDL_KEYDOWN, SDLK_F1))) << "F1 is the panel's, never the game's";
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.HandleEvent(Key(SDL_KEYDOWN, SDLK_F1, true)));
    EXPECT_TRUE(panel.IsOpen()) << "a held key's repeats do not toggle";
    EXPECT_TRUE(panel.HandleEvent(Key(SDL_KEYUP, SDLK_F1)));
    EXPECT_FALSE(panel.HandleEvent(Key(SDL_KEYDOWN, SDLK_l))) << "other keys go on to the game";
    panel.HandleEvent(Key(SDL_KEYDOWN, SDLK_F1));
    EXPECT_FALSE(panel.IsOpen());

    panel.HandleEvent(Finger(SDL_FINGERDOWN, 1));
    panel.HandleEvent(Finger(SDL_FINGERDOWN, 2));
    // Fingers are told apart by id, so repeating id 2 leaves two down.
    panel.HandleEvent(Finger(SDL_FINGERDOWN, 2)); // the same finger again is not one more
    EXPECT_FALSE(panel.IsOpen());
    panel.HandleEvent(Finger(SDL_FINGERDOWN, 3));
    EXPECT_TRUE(panel.IsOpen()) << "three fingers down together";
    // Fingers 1 and 2 stay down, so finger 4 brings the count from two to three again, and that
    // toggles the panel shut.
    panel.HandleEvent(Finger(SDL_FINGERUP, 3));
    panel.HandleEvent(Finger(SDL_FINGERDOWN, 4));
    EXPECT_FALSE(panel.IsOpen()) << "a finger replacing a lifted one makes three again";
    panel.HandleEvent(Finger(SDL_FINGERUP, 1));
    panel.HandleEvent(Finger(SDL_FINGERUP, 2));
    panel.HandleEvent(Finger(SDL_FINGERUP, 4));
    panel.HandleEvent(Finger(SDL_FINGERDOWN, 5));
    EXPECT_FALSE(panel.IsOpen()) << "one finger alone does nothing";
}

TEST(DebugPanel, HeldTimeScaleSurvivesTheGameSettingItsOwn)
{
    Engine engine;
    // Added as a module, unlike in the tests above, so that Engine::Frame runs it; holding the
    // scale depends on the panel's work at the end of a frame.
    DebugPanel& panel = engine.AddModule<DebugPanel>(engine, nullptr);
    const DebugEntry* scale = panel.Find(DebugPanel::kEngineSection, "Time scale");
    const DebugEntry* hold = panel.Find(DebugPanel::kEngineSection, "Hold time scale");
    ASSERT_TRUE(scale && hold);
    scale->setFloat(0.25f);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.25f);
    engine.time().setTimeScale(1); // as the level controller does at a step change
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << "not held: the game's value stands";

    scale->setFloat(0.25f);
    hold->setBool(true);
    // The game's 3 stands until this frame ends. Only then is 0.25 put back, which is why the
    // delta time is checked one frame later: 0.25 / 60 is about 0.0042 s.
    engine.time().setTimeScale(3); // the fever ending, in the frame before
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.25f) << "put back at the end of the frame";
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(engine.time().deltaTime(), 0.25f / 60, 1e-6) << "the next frame's game time follows it";
}

// A headless picture with the panel drawing into it.
struct PanelScene : test::RenderFixture {
    PanelScene() : RenderFixture(360, 640) { panel = &engine.AddModule<DebugPanel>(engine, display.get()); }
    DebugPanel* panel;

    // Expects a surface of the same size with 32-bit pixels. The pitch is in bytes and may exceed
    // the visible width, so it is divided by 4 to step by rows.
    int PixelsDifferentFrom(const SDL_Surface* before)
    {
        int n = 0;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) {
                const auto* a = static_cast<const uint32_t*>(before->pixels) + y * (before->pitch / 4) + x;
                const auto* b = static_cast<const uint32_t*>(picture->pixels) + y * (picture->pitch / 4) + x;
                n += *a != *b;
            }
        return n;
    }
};

TEST(DebugPanelDrawing, DrawsOverThePictureOnlyWhileOpenAndTakesThePointerOverItsWindow)
{
    PanelScene scene;
    int reads = 0;
    Connection section = scene.panel->Add(Named("Counted", 1, &reads));
    scene.Frame();
    // A copy, because scene.picture shows the newest frame from here on; it is freed at the end of
    // the test.
    SDL_Surface* closed = SDL_DuplicateSurface(scene.picture);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(reads, 0) << "a closed panel reads nothing";
    EXPECT_FALSE(Click(*scene.panel, 180, 500)) << "closed, the game gets every touch";

    scene.panel->SetOpen(true);
    scene.Frame();
    // At least a tenth of the picture, 23040 pixels, has to change, so a few stray pixels would
    // not pass.
    EXPECT_GT(scene.PixelsDifferentFrom(closed), 360 * 640 / 10) << "the panel's window is drawn";
    EXPECT_EQ(reads, 0) << "sections start folded, except the engine's";
    EXPECT_TRUE(Click(*scene.panel, 180, 500)) << "a press on the panel is the panel's";
    EXPECT_FALSE(Click(*scene.panel, 180, 60)) << "the level above it is the game's";

    scene.panel->SetOpen(false);
    scene.Frame();
    // Exact equality works because nothing else in the scene changes between the two closed
    // frames.
    EXPECT_EQ(scene.PixelsDifferentFrom(closed), 0);
    SDL_FreeSurface(closed);
}

TEST(DebugPanelDrawing, APressStaysWithWhereItBegan)
{
    PanelScene scene;
    scene.panel->SetOpen(true);
    scene.Frame();
    // The game's drag passes over the panel and ends there: all of it is the game's.
    EXPECT_FALSE(scene.panel->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 180, 60)));
    EXPECT_FALSE(scene.panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 180, 500)));
    EXPECT_FALSE(scene.panel->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 180, 500)));
    // A press on the panel that leaves it is the panel's to the end.
    EXPECT_TRUE(scene.panel->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 180, 500)));
    EXPECT_TRUE(scene.panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 180, 60)));
    EXPECT_TRUE(scene.panel->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 180, 60)));
    // No button is held any more, so the pointer's own position decides again, and row 60 lies
    // above the panel.
    EXPECT_FALSE(scene.panel->HandleEvent(Mouse(SDL_MOUSEMOTION, 180, 60)))
        << "and then the level is the game's";
    // Fingers likewise (positions over the picture, 0..1).
    EXPECT_FALSE(scene.panel->HandleEvent(Touch(SDL_FINGERDOWN, 7, 0.5f, 0.1f)));
    EXPECT_FALSE(scene.panel->HandleEvent(Touch(SDL_FINGERMOTION, 7, 0.5f, 0.8f)));
    // Finger 8 goes down while 7 is still held, so ownership has to be kept per finger: 7 stays
    // the game's even at 0.8, and 8 the panel's even at 0.1.
    EXPECT_TRUE(scene.panel->HandleEvent(Touch(SDL_FINGERDOWN, 8, 0.5f, 0.8f)));
    EXPECT_TRUE(scene.panel->HandleEvent(Touch(SDL_FINGERMOTION, 8, 0.5f, 0.1f)));
    EXPECT_TRUE(scene.panel->HandleEvent(Touch(SDL_FINGERUP, 8, 0.5f, 0.1f)));
    EXPECT_FALSE(scene.panel->HandleEvent(Touch(SDL_FINGERUP, 7, 0.5f, 0.8f)));
}

TEST(DebugPanelDrawing, AnEntryMayDropItsOwnSectionWhileThePanelDraws)
{
    PanelScene scene;
    // The connection exists only once Add has returned, yet the callback needs it. Both share this
    // object, which is filled in after the callback has been made.
    auto section = std::make_shared<Connection>();
    DebugSection s("Self-removing", -1); // listed open
    s.Value("goes", [section] {
        // Removes the section whose callback is running, so the panel must keep that callback
        // alive until it has returned its string.
        section->Disconnect();
        return std::string("gone");
    });
    *section = scene.panel->Add(std::move(s));
    scene.panel->SetOpen(true);
    scene.Frame();
    EXPECT_EQ(scene.panel->FindSection("Self-removing"), nullptr);
    scene.Frame(); // and the next frame draws without it
}

} // namespace
} // namespace bc
