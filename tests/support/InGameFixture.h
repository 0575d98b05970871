#pragma once
// The in-game interface as the game scene builds it, over a headless scene with the state machine,
// the level controller, the progress managers, the translations (English) and the desktop SDK.
// No level is built: tests drive the view, or the level controller's counters, themselves.
#include "content/InGameTemplate.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIText.h"
#include "support/TestScene.h"
#include "views/AnimGrabCoinView.h"
#include "views/FeverEndingView.h"
#include "views/InGameView.h"

#include <optional>
#include <string>

namespace bc::test {

struct InGameFixtureOptions {
    std::string cohort;
    /// Adverts wait for the stand-in's close control, as in a window.
    bool presentAds = false;
    /// A headless picture of this size with a renderer and a main camera (orthographic size 15).
    std::optional<Vec2> picture;

    static InGameFixtureOptions InCohort(std::string name)
    {
        InGameFixtureOptions o;
        o.cohort = std::move(name);
        return o;
    }
    static InGameFixtureOptions WithPresentedAds()
    {
        InGameFixtureOptions o;
        o.presentAds = true;
        return o;
    }
    static InGameFixtureOptions WithPicture(Vec2 size = {540, 960})
    {
        InGameFixtureOptions o;
        o.picture = size;
        return o;
    }
};

class InGameFixture : public TestScene {
public:
    explicit InGameFixture(const InGameFixtureOptions& o = {}) : TestScene(Modules(o))
    {
        if (o.picture) {
            GameObject& eye = engine.CreateObject("MainCamera");
            eye.tag = "MainCamera";
            camera = &eye.AddComponent<Camera>();
            camera->orthographicSize = 15;
            eye.transform().SetPosition({0, 0, -10});
        }
        TestSceneManagers managers;
        managers.general = true;
        managers.game = true;
        managers.progress = true;
        managers.localization = true;
        AddManagers(managers, [&] { interface = &engine.Instantiation(BuildInGameInterface); });
        view = InGameView::Instance();
        fever = FeverEndingView::Instance();
        coins = AnimGrabCoinView::Instance();
    }

    /// The view's own opacity group.
    [[nodiscard]] CanvasGroup& ViewGroup() const { return *view->gameObject().GetComponent<CanvasGroup>(); }
    [[nodiscard]] static std::string TextOf(const Ref<UIText>& text)
    {
        return text ? text->text() : "<none>";
    }

    Camera* camera = nullptr;
    GameObject* interface = nullptr;
    InGameView* view = nullptr;
    FeverEndingView* fever = nullptr;
    AnimGrabCoinView* coins = nullptr;

private:
    static TestSceneOptions Modules(const InGameFixtureOptions& o)
    {
        TestSceneOptions modules;
        modules.tweens = true;
        modules.input = o.picture.has_value();
        DesktopSdkOptions sdk = HeadlessSdkOptions();
        sdk.cohort = o.cohort;
        sdk.presentAds = o.presentAds;
        modules.sdk = sdk;
        modules.language = "EN";
        if (o.picture) {
            DisplayOptions d;
            d.headless = true;
            d.width = int(o.picture->x);
            d.height = int(o.picture->y);
            modules.display = d;
        }
        return modules;
    }
};

} // namespace bc::test
