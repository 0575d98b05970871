#pragma once
// A headless level for the obstacles the player acts on: input with the identity projection (screen
// point = world x, y), physics with the game's query-only layers, the touch control, the level
// controller, the desktop SDK with the advert policy a test asks for, a click plane, and the
// interactive-obstacle record switched on for a player past the games it asks for.
#include "content/Templates.h"
#include "content/TemplatesBuckets.h"
#include "core/NbrDePartie.h"
#include "gameplay/Deletable.h"
#include "gameplay/Movable.h"
#include "gameplay/Multiplicator.h"
#include "gameplay/Substractor.h"
#include "support/LevelTestScene.h"
#include "support/TestScene.h"

#include <gtest/gtest.h>

namespace bc::test {

struct InteractiveFixtureOptions {
    AdsPolicy ads = AdsPolicy::Grant;
    /// Adverts stay on screen until a test closes them.
    bool presentAds = false;
    bool interactiveEnabled = true;
    /// Games already started; the record asks for more than 4.
    int gamesStarted = 5;
};

class InteractiveFixture : public TestScene {
public:
    explicit InteractiveFixture(InteractiveFixtureOptions o = {}) : TestScene(Modules(o))
    {
        for (int i = 0; i < o.gamesStarted; ++i)
            NbrDePartie::Add();
        Record().IsEnabled = o.interactiveEnabled;
        TestSceneManagers managers;
        managers.general = true;
        managers.game = true;
        managers.player = true;
        AddManagers(managers);
        GameObject& plane = engine.Instantiation(BuildClickMask, {}, 0, nullptr, "ClickMask");
        plane.transform().SetLocalScale({100, 300, 1});
        Frame(); // the menu is entered
    }
    InteractiveFixture(const InteractiveFixture&) = delete;
    InteractiveFixture& operator=(const InteractiveFixture&) = delete;

    static InteractiveObstacleConfig& Record() { return RemoteConfigLoader::InteractiveObstacleConfig; }

    /// A movable multiplying gate of step `step` as the level builder makes it, 2 units high.
    Movable& NewMovable(Vec3 at, int step = 0)
    {
        GameObject& o =
            engine.Instantiation(BuildMultiplicatorMovable, at, 0, nullptr, "MultiplicatorMovable");
        o.GetComponent<Multiplicator>()->Init(4, 2, PlainLevelData(), false);
        Movable& m = *o.GetComponent<Movable>();
        m.SetStep(step);
        return m;
    }
    /// A subtracting gate of step `step`, made deletable or not as the level builder would.
    Deletable& NewDeletable(Vec3 at, bool deletable, int step = 0, Vec2 size = {4, 2})
    {
        GameObject& o = engine.Instantiation(BuildSubstractor, at, 0, nullptr, "Substractor");
        o.GetComponent<Substractor>()->Init(size.x, size.y, PlainLevelData(), false);
        Deletable& d = *o.GetComponent<Deletable>();
        d.SetStep(step);
        d.SetDeletable(deletable);
        return d;
    }

    /// A pointer action, seen by the next frame.
    void Pointer(PointerAction action, Vec2 at)
    {
        input->InjectPointer(action, at);
        Frame();
    }
    /// A press at `from`, `frames` moves evenly to `to`, and a lift there.
    void Drag(Vec2 from, Vec2 to, int frames = 10)
    {
        Pointer(PointerAction::Press, from);
        for (int i = 1; i <= frames; ++i)
            Pointer(PointerAction::Move, from + (to - from) * (float(i) / float(frames)));
        Pointer(PointerAction::Lift, to);
    }
    /// The player starts releasing the balls of step `step`.
    void StartRelease(int step)
    {
        game->m_CurrentStep = step;
        game->ReleaseStarted();
    }
    /// Adverts asked for at `placement`.
    [[nodiscard]] int AdvertsAt(const std::string& placement) const
    {
        int n = 0;
        for (const auto& a : sdk->Adverts())
            n += a.placement == placement;
        return n;
    }

private:
    static TestSceneOptions Modules(const InteractiveFixtureOptions& o)
    {
        TestSceneOptions modules;
        modules.input = true;
        modules.physics = true;
        modules.gameQueryLayers = true;
        modules.tweens = true;
        DesktopSdkOptions sdk = HeadlessSdkOptions();
        sdk.initDelay = -1;
        sdk.ads = o.ads;
        sdk.presentAds = o.presentAds;
        modules.sdk = sdk;
        return modules;
    }
};

} // namespace bc::test
