/*
 * Follows one coin image on its flight from a point in the level to the coin counter. The copy
 * made by Fire moves along the straight line, while its child N2 carries the bend, so the two are
 * measured separately. The flight lasts one second and is sampled at the start, half-way, just
 * before the end and just after it.
 */
#include "platform/ui/UIImage.h"
#include "support/InGameFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using test::InGameFixture;
using test::InGameFixtureOptions;

// Passes over children already marked as destroyed, so null means that no copy is in flight.
GameObject* FlyingCopy(const AnimGrabCoinView& view)
{
    for (GameObject* c : view.gameObject().children())
        if (c->name == "FlyingCoin" && !c->IsDestroyed()) return c;
    return nullptr;
}

TEST(AnimGrabCoinView, FliesACopyFromALevelPointToTheCoinCounterAndRemovesIt)
{
    InGameFixture s(InGameFixtureOptions::WithPicture());
    s.Frame(); // laid out
    const Vec3 from{3, -4, 0};
    const Vec2 goal = s.coins->ViewPointOf(*s.view->m_TextCoins->gameObject().GetComponent<UIRect>());
    const Vec3 curve{-100, 50, 0};
    s.coins->Fire(Sprite::Of(SpriteShape::Coin, "coin"), {50, 50}, from, goal, curve, 1.0f);

    GameObject* copy = FlyingCopy(*s.coins);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    GameObject& n2 = *copy->FindChild("N2");
    GameObject& image = *n2.FindChild("Image");
    EXPECT_EQ(image.GetComponent<UIImage>()->sprite().shape, SpriteShape::Coin);
    EXPECT_EQ(image.GetComponent<UIRect>()->sizeDelta(), Vec2(50, 50));
    // It starts where the level point shows on screen.
    const Vec2 start = s.coins->ProjectLevelPoint(from);
    EXPECT_EQ(copy->transform().localPosition(), Vec3(start.x, start.y, 0));
    // Taking the view point on to the screen must land where the camera itself shows the level
    // point, to within half a pixel.
    const Vec2 onScreen = s.coins->canvasRectT->localToScreen().Apply(start);
    const Vec2 expected = s.camera->WorldToScreen(from);
    EXPECT_NEAR(onScreen.x, expected.x, 0.5f);
    EXPECT_NEAR(onScreen.y, expected.y, 0.5f);
    s.Frame();
    // The tolerance is wider here because the copy has already flown for one frame.
    const Vec2 seen = copy->GetComponent<UIRect>()->ScreenPosition(); // as laid out, a frame on
    EXPECT_NEAR(seen.x, expected.x, 15.0f);
    EXPECT_NEAR(seen.y, expected.y, 15.0f);

    // Half-way: half the straight line, with the bend at its widest.
    s.RunFor(0.5 - 1.0 / 60);
    const Vec3 mid = copy->transform().localPosition();
    EXPECT_NEAR(mid.x, (start.x + goal.x) / 2, 12.0f);
    EXPECT_NEAR(mid.y, (start.y + goal.y) / 2, 12.0f);
    EXPECT_NEAR(n2.transform().localPosition().x, curve.x, 5.0f);
    EXPECT_NEAR(n2.transform().localPosition().y, curve.y, 5.0f);

    // About 0.95 s in, the same copy must still be there; the further 0.1 s takes it past the
    // one-second end.
    s.RunFor(0.45);
    ASSERT_EQ(FlyingCopy(*s.coins), copy);
    EXPECT_NEAR(n2.transform().localPosition().x, 0, 12.0f); // the bend comes back
    s.RunFor(0.1);
    EXPECT_EQ(FlyingCopy(*s.coins), nullptr); // gone once it has arrived
}

} // namespace
} // namespace bc
