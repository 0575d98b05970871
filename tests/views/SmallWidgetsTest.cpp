// The tutorial hand's gesture and when it shows, the spinner, the banner request and the China switch.
#include "core/SettingsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "support/GameSceneFixture.h"
#include "support/TestScene.h"
#include "views/BannerManager.h"
#include "views/HideForChina.h"
#include "views/LoadingRotation.h"
#include "views/MainMenuView.h"
#include "views/TutoHand.h"
#include "views/TutoView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bc;
using bc::test::GameSceneFixture;
using bc::test::kFrame;

// The gesture comes down, presses, drags to both sides while pressed, lifts and fades, and again.
TEST(TutoHand, ThePassPressesDragsBothWaysLiftsAndRepeats)
{
    TutoHand hand; // a pose is a pure function of the time into a pass
    hand.m_DragDistance = 200;
    const TutoHand::Pose start = hand.At(0);
    EXPECT_FALSE(start.pressed);
    EXPECT_GT(start.y, 0) << "it hovers above the press point";

    float left = 0, right = 0;
    bool pressedAll = true;
    for (double t = TutoHand::kPressAt + 0.01; t < TutoHand::kDragEnd; t += 0.01) {
        const TutoHand::Pose p = hand.At(t);
        pressedAll &= p.pressed && p.y == 0 && p.handScale < 1;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_TRUE(pressedAll) << "the finger stays down, on the press point, for the whole drag";
    EXPECT_NEAR(left, -200, 1);
    EXPECT_NEAR(right, 200, 1);
    EXPECT_GT(hand.At(TutoHand::kPressAt + 0.05).rippleAlpha, 0) << "the press rings";

    const TutoHand::Pose lifted = hand.At(TutoHand::kLiftEnd + 0.01);
    EXPECT_FALSE(lifted.pressed);
    EXPECT_FLOAT_EQ(lifted.handScale, 1);
    EXPECT_LT(hand.At(TutoHand::kPeriod - 0.01).alpha, 0.05f) << "it fades before the next pass";
    for (const double t : {0.2, 1.0, 2.3})
        EXPECT_EQ(hand.At(t).x, hand.At(t + TutoHand::kPeriod).x) << t;
}

// Shown in a menu without an offer (level 1), gone as the game starts.
TEST(TutoHand, ShowsInTheMenuAndGoesWhenPlayStarts)
{
    GameSceneFixture f;
    const TutoView& tutorial = *TutoView::Instance();
    EXPECT_TRUE(tutorial.m_Visible);
    ASSERT_TRUE(f.RunUntil([&] { return f.Game().m_CurrentStep >= 0; }, 5.0));
    ASSERT_TRUE(f.Tap(&MainMenuView::Instance()->m_ButtonPlay->gameObject()));
    EXPECT_FALSE(tutorial.m_Visible);
}

// The spinner turns by its speed per second, whatever the frame rate.
TEST(LoadingRotation, TurnsByItsSpeedPerSecondAtAnyFrameRate)
{
    for (const int fps : {30, 60, 144}) {
        Engine engine;
        auto& spinner = engine.CreateObject("Spinner").AddComponent<LoadingRotation>();
        spinner.m_Rotation = {0, 0, -90};
        for (int i = 0; i < fps; ++i)
            engine.Frame(1.0f / float(fps));
        EXPECT_NEAR(std::remainder(spinner.transform().localRotation() + 90, 360.0f), 0, 0.5)
            << fps << " fps";
    }
}

// The banner is asked for when the game scene starts; its height comes back in the notification.
TEST(BannerManager, AsksForTheBannerAndPassesOnItsHeight)
{
    struct Case {
        const char* ads;
        float height;
    };
    for (const Case c : {Case{"grant", DesktopPublishingSdk::kBannerHeight}, Case{"none", 0.0f}}) {
        test::GameSceneOptions o;
        o.ads = c.ads;
        GameSceneFixture f(o);
        EXPECT_EQ(f.sdk->BannerVisible(), c.height > 0) << c.ads;
        float reported = -1;
        GameObject& again = f.engine.CreateObject("Banner");
        BannerManager& banner = again.AddComponent<BannerManager>();
        Connection shown = banner.OnBannerShow.Subscribe([&](float h) { reported = h; });
        f.RunFor(0.1);
        EXPECT_EQ(reported, c.height) << c.ads;
    }
}

namespace {
/// The stand-in SDK of a China build.
class ChinaSdk : public DesktopPublishingSdk {
public:
    using DesktopPublishingSdk::DesktopPublishingSdk;
    [[nodiscard]] bool IsChinaBuild() const override { return true; }
};
} // namespace

TEST(HideForChina, SwitchesItsObjectOffOnlyInTheChinaBuild)
{
    for (const bool china : {false, true}) {
        Engine engine;
        if (china)
            engine.AddModuleAs<PublishingSdk, ChinaSdk>(engine, test::HeadlessSdkOptions());
        else
            test::AddSdk(engine);
        GameObject& o = engine.CreateObject("Consent");
        o.AddComponent<HideForChina>();
        engine.Frame(kFrame);
        EXPECT_EQ(o.activeSelf(), !china) << "china " << china;
    }
}
