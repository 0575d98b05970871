/*
 * Follows the win screen's progress bar from a level's star counts to the skin offered at the end.
 * The stars before and after become two percentages towards the next skin, which may lie outside 0
 * to 100; the animation keeps what it shows within those ends and runs its callback on reaching
 * 100. A full bar then leads to a pop-up that can equip the skin, provided the shop has it
 * unlocked by that time. The unlock comes from storing the stars, not from the bar, so the test
 * that expects the pop-up stores them while the bar is still running.
 */
#include "support/ShopScene.h"

#include "content/TemplatesShop.h"
#include "core/StarManager.h"
#include "meta/SkinUnlockPopUp.h"
#include "meta/SkinUnlockProgress.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>

using namespace bc;
using namespace bc::test;

namespace {

/// Balls and cups up to 20 stars unlocked, and the next skin Ball_3 at 25: the run's base is 20
/// and its target 25. Cup_6 (40 stars) can only come from a prize wall.
ShopSceneOptions TowardsTwentyFive(int stars)
{
    ShopSceneOptions o;
    o.stars = stars;
    o.items = SmallCatalogue();
    // Ball_3 and Cup_3 both cost 25 and a tie goes to the earlier item, so Ball_3 has to be added
    // first to be the run's target.
    o.items.push_back(TestBall("Ball_3", 3));
    o.items.push_back(TestCup("Cup_3", 3));
    o.items.push_back(TestCup("Cup_6", 6));
    return o;
}

/// The shop scene with the win screen's bar and pop-up; with `unlockPrizeCup`, Cup_6 was won.
struct ProgressScene : ShopScene {
    explicit ProgressScene(const ShopSceneOptions& o, bool unlockPrizeCup = false) : ShopScene(o)
    {
        // Unlocked by hand, whatever the star count. Cup_2 costs 20 and so sets the base for a
        // ball at 25, because a ball's progress starts from the cups' prices.
        for (const char* id : {"Ball_0", "Ball_1", "Ball_2", "Cup_0", "Cup_1", "Cup_2"})
            shop->UnlockItem(*shop->GetItem(id));
        if (unlockPrizeCup) shop->UnlockItem(*shop->GetItem("Cup_6"));
        // The two pointers are null until this build has run, and both parts hang under the same
        // screen object.
        engine.Build([&] {
            GameObject& screen = engine.CreateObject("WinScreen");
            progress = engine.Instantiation(BuildSkinUnlockProgress, {}, 0, &screen)
                           .GetComponent<SkinUnlockProgress>();
            popUp =
                engine.Instantiation(BuildSkinUnlockPopUp, {}, 0, &screen).GetComponent<SkinUnlockPopUp>();
        });
        Frame();
    }
    [[nodiscard]] bool PopUpShown() const { return popUp->gameObject().activeSelf(); }
    [[nodiscard]] std::string Text() const { return progress->_progressionText->text(); }

    SkinUnlockProgress* progress = nullptr;
    SkinUnlockPopUp* popUp = nullptr;
};

} // namespace

TEST(SkinUnlockProgress, TheRunGoesFromTheBaseToTheNextSkinsPrice)
{
    struct Case {
        int from, to;
        bool prizeCup;
        int start, end;
        const char* what;
    };
    // The percentage is (stars - 20) * 100 / (25 - 20): 21 gives 20, 24 gives 80, 26 gives 120 and
    // 15 gives -100. GradualUnlock returns these unclamped.
    const Case cases[] = {
        {21, 24, false, 20, 80, "base 20, target 25"},
        {21, 26, false, 20, 120, "past the price: over 100, held by the bar"},
        {15, 18, false, -100, -40, "below the base: under 0, held by the bar"},
        {21, 24, true, 20, 80, "a 40-star prize cup does not lift the base above the target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressScene f(TowardsTwentyFive(21), c.prizeCup);
        const SkinUnlockProgress::Run run = SkinUnlockProgress::GradualUnlock(*f.shop, c.from, c.to);
        ASSERT_NE(run.next, nullptr);
        EXPECT_EQ(run.next->ID, "Ball_3");
        EXPECT_EQ(run.start, c.start);
        EXPECT_EQ(run.end, c.end);
    }
    // The shop unlocks a skin as soon as the stars reach its price, before the win screen shows:
    // the bar still runs towards it.
    ProgressScene reached(TowardsTwentyFive(26));
    // Confirms the premise first: 26 stars have unlocked Ball_3 by the time the scene is built.
    ASSERT_TRUE(reached.shop->IsUnlocked(*reached.shop->GetItem("Ball_3")));
    // The stars at the start of the run matter, not the lock alone: from 21, the 25-star Ball_3
    // still lies ahead although it is unlocked. The base stays 20, since a price of 25 is not
    // below the target.
    const SkinUnlockProgress::Run run = SkinUnlockProgress::GradualUnlock(*reached.shop, 21, 26);
    ASSERT_NE(run.next, nullptr);
    EXPECT_EQ(run.next->ID, "Ball_3");
    EXPECT_EQ(run.start, 20);
    EXPECT_EQ(run.end, 120);
    const SkinUnlockProgress::Run after = SkinUnlockProgress::GradualUnlock(*reached.shop, 26, 27);
    ASSERT_NE(after.next, nullptr);
    EXPECT_EQ(after.next->ID, "Cup_6") << "from 26 stars on, the next one still locked";

    ProgressScene all(TowardsTwentyFive(21));
    for (const ItemPtr& item : all.shop->AllItems)
        all.shop->UnlockItem(*item);
    // A null next means there is no run, so it has to be tested before the skin is used.
    EXPECT_EQ(SkinUnlockProgress::GradualUnlock(*all.shop, 26, 30).next, nullptr) << "nothing left to unlock";
}

TEST(SkinUnlockProgress, TheBarCountsUpOnePercentAtATimeAndStaysWithinItsEnds)
{
    struct Case {
        int start, finish;
        int shownAtOnce; // right after the call
        int shownAtEnd;
        bool unlocked;
        const char* what;
    };
    // The callback belongs to reaching 100, not to the end of a movement: 133 to 120 jumps
    // straight there and still calls it, while 20 to 80 moves and does not.
    const Case cases[] = {
        {20, 80, 20, 80, false, "20 % to 80 %"},
        {20, 120, 20, 100, true, "to 100 % at most, then the callback"},
        {133, 120, 100, 100, true, "a start above the end jumps, never showing over 100 %"},
        {50, 50, 50, 50, false, "equal ends: nothing moves, no callback"},
        {90, 40, 40, 40, false, "a start above the end jumps down to it at once"},
        {-40, -10, 0, 0, false, "under 0 shows 0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressScene f(TowardsTwentyFive(21));
        int calls = 0;
        f.progress->ShowAnimation(c.start, c.finish, f.shop->GetItem("Ball_3"), [&] { ++calls; });
        EXPECT_EQ(f.progress->Shown(), c.shownAtOnce);
        int highest = f.progress->Shown(), last = highest;
        bool rising = true;
        // The frames left over once the run has ended would expose a bar that moves on or a
        // callback that fires twice.
        for (int i = 0; i < 90; ++i) { // 1.5 s: a whole run takes about a second
            f.Frame();
            // Compared before last is updated. Standing still passes as rising, which the run from
            // -40 to -10 needs because it shows 0 throughout.
            rising = rising && f.progress->Shown() >= last;
            last = f.progress->Shown();
            highest = std::max(highest, last);
        }
        EXPECT_EQ(f.progress->Shown(), c.shownAtEnd);
        EXPECT_EQ(f.Text(), std::to_string(c.shownAtEnd) + "%");
        EXPECT_FLOAT_EQ(f.progress->_maskImage->fillAmount(), float(c.shownAtEnd) / 100.0f);
        EXPECT_LE(highest, 100);
        if (c.start < c.finish) {
            EXPECT_TRUE(rising);
        }
        EXPECT_EQ(calls, c.unlocked ? 1 : 0);
        EXPECT_EQ(f.progress->_iconImage->sprite().name, "Ball_3") << "both images show the skin";
        EXPECT_EQ(f.progress->_maskImage->sprite().name, "Ball_3");
    }
}

TEST(SkinUnlockProgress, FromTwentyToEightyPercentThePopUpStaysHidden)
{
    ProgressScene f(TowardsTwentyFive(21));
    f.progress->ShowGradualUnlock(21, 24, f.popUp);
    // 24 stars are one short of Ball_3's price, so the skin stays locked and the bar ends at 80.
    f.stars->SetStar(24);
    f.RunFor(1.5);
    EXPECT_EQ(f.Text(), "80%");
    EXPECT_FALSE(f.PopUpShown());
}

TEST(SkinUnlockProgress, AtTwentySixStarsTheBarFillsAndThePopUpEquipsTheSkinTheStarsUnlocked)
{
    ProgressScene f(TowardsTwentyFive(21));
    // The run is worked out from the counts passed in, so it can start while the stored count is
    // still 21.
    f.progress->ShowGradualUnlock(21, 26, f.popUp);
    // The level's stars are stored (as the win screen's advert tripling does): the drawer shop's
    // star check unlocks the skin while the bar runs.
    f.stars->SetStar(26);
    // Read with no frame in between: the unlock happens within the SetStar call, before the bar
    // can arrive at 100 and the pop-up is due.
    EXPECT_TRUE(f.shop->IsUnlocked(*f.shop->GetItem("Ball_3")));
    f.RunFor(1.5);
    EXPECT_EQ(f.Text(), "100%");
    ASSERT_TRUE(f.PopUpShown());
    EXPECT_EQ(f.popUp->_item->ID, "Ball_3");
    EXPECT_EQ(f.popUp->_unlockedItem->sprite().name, "Ball_3");
    // Invokes the button's handler as a click would; it both stores the equipped ball and closes
    // the pop-up.
    f.popUp->_equipButton->onClick.Invoke();
    EXPECT_EQ(f.Stored("Equiped_Ball"), "Ball_3");
    EXPECT_FALSE(f.PopUpShown());
}

TEST(SkinUnlockProgress, AFullBarNeverOffersOrEquipsASkinThatIsStillLocked)
{
    // The run's stars were never stored, so nothing unlocked Ball_3 (and a won cup of 40 stars
    // stands above its price).
    ProgressScene f(TowardsTwentyFive(21), true);
    // The same run as in the test above but without SetStar, so the bar still fills. Arriving at
    // 100 is therefore no proof that the skin is unlocked.
    f.progress->ShowGradualUnlock(21, 26, f.popUp);
    f.RunFor(1.5);
    EXPECT_EQ(f.Text(), "100%");
    EXPECT_FALSE(f.PopUpShown()) << "Ball_3 is still locked";
    // Calls the pop-up directly, without the bar, so its own handling of a locked skin is covered
    // too: the stored ball stays the default and the pop-up ends up hidden.
    f.popUp->Show(f.shop->GetItem("Ball_3"));
    f.popUp->EquipItem();
    EXPECT_EQ(f.Stored("Equiped_Ball"), "Ball_Default");
    EXPECT_FALSE(f.PopUpShown());
}
