/*
 * Checks that the overlay mirrors the desktop SDK's state on screen and that its buttons act on
 * the SDK. OverlayFixture joins a headless renderer, an SDK that presents its adverts, and the
 * overlay. Tests call the SDK, run a frame so that the overlay can catch up, look at the panels
 * and then press buttons through Tap. The SDK's callbacks and visibility flags confirm that the
 * press arrived.
 */
#include "platform/sdk/DesktopSdkOverlay.h"

#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/RenderFixture.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// A windowed SDK drawn on a headless picture; the pointer goes through the canvas like a finger.
struct OverlayFixture {
    // Must be declared first: the constructor builds the SDK and the overlay on this fixture's
    // engine. The two pointers below don't own what they point to.
    test::RenderFixture f{540, 960};
    DesktopPublishingSdk* sdk = nullptr;
    DesktopSdkOverlay* overlay = nullptr;

    explicit OverlayFixture(bool consentApplies = false)
    {
        DesktopSdkOptions o = test::HeadlessSdkOptions();
        o.presentAds = true;
        o.consentApplies = consentApplies;
        sdk = &test::AddSdk(f.engine, o);
        overlay = &DesktopSdkOverlay::Create(f.engine, *sdk);
    }
    // Presses in one frame and releases in the next, at a point read beforehand so that both land
    // on the same spot even if the button moves. The null check returns from Tap alone; the
    // calling test goes on.
    void Tap(GameObject* button)
    {
        ASSERT_NE(button, nullptr);
        const Vec2 p = button->GetComponent<UIRect>()->ScreenPosition();
        f.renderer->FeedPointer(true, p);
        f.Frame();
        f.renderer->FeedPointer(false, p);
        f.Frame();
    }
    // Steps the fixture's own Frame, so the canvas and overlay are updated along with the SDK. The
    // frame count is rounded up.
    void RunFor(double seconds)
    {
        for (double t = 0; t < seconds; t += test::kFrame)
            f.Frame();
    }
};

TEST(DesktopSdkOverlay, InterstitialShowsACountdownThenCloses)
{
    OverlayFixture o;
    o.f.Frame();
    EXPECT_FALSE(o.overlay->advertPanel()->activeSelf()) << "nothing shows before the SDK asks";
    int done = 0;
    o.sdk->ShowInterstitial([&] { ++done; }, false, "InGameFS");
    o.f.Frame();
    EXPECT_TRUE(o.overlay->advertPanel()->activeSelf());
    EXPECT_EQ(o.overlay->advertCountdownText()->text(), "Close in 2");
    EXPECT_FALSE(o.overlay->advertCloseButton()->activeSelf());
    // (270, 480) is the middle of the 540 by 960 picture, away from the close button's own check.
    EXPECT_TRUE(o.f.renderer->IsOverBlockingUI({270, 480})) << "the advert takes every touch";
    o.RunFor(2.05);
    ASSERT_TRUE(o.overlay->advertCloseButton()->activeSelf());
    EXPECT_EQ(done, 0);
    // Tap runs two frames, enough for the completion to arrive and the panel to hide without
    // another frame here.
    o.Tap(o.overlay->advertCloseButton());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(o.overlay->advertPanel()->activeSelf());
    EXPECT_FALSE(o.f.renderer->IsOverBlockingUI({270, 480}));
}

TEST(DesktopSdkOverlay, RewardedCanBeSkippedAtOnceWithoutTheReward)
{
    OverlayFixture o;
    std::vector<bool> results;
    o.sdk->ShowRewarded([&](bool ok) { results.push_back(ok); });
    o.f.Frame();
    EXPECT_EQ(o.overlay->advertCountdownText()->text(), "Reward in 2");
    // The close button must already be active after one frame, while the countdown still shows 2.
    o.Tap(o.overlay->advertCloseButton());
    o.f.Frame();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(DesktopSdkOverlay, ConsentBannerAndScreenCloseFromTheirButtons)
{
    OverlayFixture o(true);
    o.sdk->ShowConsentBanner();
    o.sdk->ShowConsentSettings();
    o.f.Frame();
    ASSERT_TRUE(o.overlay->consentScreen()->activeSelf());
    ASSERT_TRUE(o.overlay->consentBanner()->activeSelf());
    // Finds the button by object names, so "Panel", "Done" and "Accept" must match those the
    // overlay gives its children.
    o.Tap(o.overlay->consentScreen()->FindChild("Panel")->FindChild("Done"));
    EXPECT_FALSE(o.sdk->ConsentScreenVisible());
    EXPECT_FALSE(o.overlay->consentScreen()->activeSelf());
    o.Tap(o.overlay->consentBanner()->FindChild("Accept"));
    EXPECT_FALSE(o.sdk->ConsentBannerVisible());
    EXPECT_FALSE(o.overlay->consentBanner()->activeSelf());
}

} // namespace
} // namespace bc
