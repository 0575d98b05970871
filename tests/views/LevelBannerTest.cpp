/*
 * Plays the level banner inside the in-game scene and checks what is seen at chosen moments.
 * Display() makes the group opaque at once and runs the animation forward; Hide() runs it
 * backward, and the group turns transparent when that play ends. The tests count the ends of plays
 * and measure time in shares of the animation's own duration, so a changed duration does not break
 * them.
 */
#include "views/LevelBanner.h"
#include "platform/ui/UIImage.h"
#include "support/InGameFixture.h"
#include "views/BannerAnimation.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using test::InGameFixture;

// The banner of the in-game display, as the scene builds it.
struct BannerScene : InGameFixture {
    // The frame comes first, before the banner is reached through the view. The handler captures
    // this, so the object has to stay where it was built.
    BannerScene()
    {
        Frame();
        completed = anim().OnComplete.Subscribe([this] { ++ends; });
    }
    LevelBanner& banner() { return *view->m_LevelBanner; }
    BannerAnimation& anim() { return *banner().m_Animation(); }
    float alpha() { return banner().m_CanvasGroup->alpha(); }
    float scale() { return anim().transform().localScale().x; }
    int ends = 0;
    Connection completed;
};

TEST(LevelBanner, StartsHiddenAndLetsTouchesThrough)
{
    BannerScene s;
    EXPECT_FLOAT_EQ(s.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.scale(), 0.0f);
    // Being transparent is not enough: the group has its own flags for touches, and they must be
    // off too.
    EXPECT_FALSE(s.banner().m_CanvasGroup->interactable());
    EXPECT_FALSE(s.banner().m_CanvasGroup->blocksRaycasts());
}

TEST(LevelBanner, DisplayPlaysForwardAndHidePlaysBackThenTurnsTransparent)
{
    BannerScene s;
    const Color purple = Color::Hex(0x8000FF);
    s.banner().Display("BONUS LEVEL", purple);
    EXPECT_EQ(s.banner().m_Title->text(), "BONUS LEVEL");
    EXPECT_EQ(s.banner().m_Image->color(), purple);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f); // opaque at once, growing from nothing
    const float play = s.anim().duration;
    // popShare is the part of the play spent growing. The extra 0.05 s carries the clock past the
    // exact moment, as time moves in whole frames.
    s.RunFor(play * s.anim().popShare + 0.05);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f); // popped in, holding
    EXPECT_EQ(s.ends, 0);
    s.RunFor(play);
    EXPECT_EQ(s.ends, 1);
    EXPECT_FLOAT_EQ(s.anim().progress(), 1.0f);

    s.banner().Hide();
    // Half-way back the scale is still 1, because the shrinking takes place in the popShare at the
    // start of the play, which is reached last.
    s.RunFor(play * 0.5);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f); // still shown while it plays back
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
    s.RunFor(play * 0.5 + 0.05);
    EXPECT_EQ(s.ends, 2);
    EXPECT_FLOAT_EQ(s.scale(), 0.0f);
    EXPECT_FLOAT_EQ(s.alpha(), 0.0f);
}

TEST(LevelBanner, APlayStartedHalfWayRunsOnlyWhatIsLeft)
{
    BannerScene s;
    const float play = s.anim().duration;
    s.banner().Display();
    s.RunFor(play * 0.5);
    s.banner().Hide(); // back from half-way: half the time
    s.RunFor(play * 0.5 + 0.05);
    // A replaced play raises no OnComplete, so the count holds the backward play alone.
    EXPECT_EQ(s.ends, 1); // the replaced forward play never ended
    EXPECT_FLOAT_EQ(s.alpha(), 0.0f);
}

TEST(LevelBanner, DisplayedAgainWhileHidingItStaysShown)
{
    BannerScene s;
    const float play = s.anim().duration;
    s.banner().Display("A");
    s.RunFor(play + 0.05);
    s.banner().Hide();
    // Half-way through hiding, the group's turn to transparent is still to come; the new Display()
    // has to cancel it, or B would vanish.
    s.RunFor(play * 0.5);
    s.banner().Display("B");
    s.RunFor(play + 0.05);
    EXPECT_FLOAT_EQ(s.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.anim().progress(), 1.0f);
    EXPECT_EQ(s.banner().m_Title->text(), "B");
}

} // namespace
} // namespace bc
