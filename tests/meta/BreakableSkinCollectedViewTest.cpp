/*
 * Tests the view that offers a won skin in return for an advert. The first test opens the view
 * directly and presses its buttons under different advert settings. The second goes through
 * GameManager: SkinCollected stores the skin and a flag, and the next OnLevelCreated reads them,
 * clears the flag and shows the view. Both read visibility from the view's CanvasGroup and the
 * outcome from the shop and the stored settings.
 */
#include "support/ShopScene.h"

#include "content/TemplatesShop.h"
#include "core/GameManager.h"
#include "core/LevelInfo.h"
#include "meta/BreakableSkinCollectedView.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

#include <gtest/gtest.h>

using namespace bc;
using namespace bc::test;

namespace {

struct ViewScene : ShopScene {
    explicit ViewScene(AdsPolicy ads = AdsPolicy::Grant) : ShopScene(Options(ads))
    {
        // The engine owns the view and this pointer only borrows it. The frame that follows lets
        // the view set itself up before a test looks at it.
        view =
            engine.Instantiation(BuildBreakableSkinCollectedView).GetComponent<BreakableSkinCollectedView>();
        Frame();
    }
    [[nodiscard]] bool Shown() const
    {
        const CanvasGroup& g = *view->_group.Get();
        return g.alpha() == 1 && g.interactable() && g.blocksRaycasts();
    }
    [[nodiscard]] bool Hidden() const
    {
        // Not the plain opposite of Shown: a half-faded group, or a visible one that takes no
        // input, is neither. The tests therefore check both.
        const CanvasGroup& g = *view->_group.Get();
        return g.alpha() == 0 && !g.interactable() && !g.blocksRaycasts();
    }
    [[nodiscard]] bool Unlocked(const char* id) { return shop->IsUnlocked(*shop->GetItem(id)); }
    BreakableSkinCollectedView* view = nullptr;

private:
    // Static because it runs to make the base class's argument, before this object's own members
    // exist.
    static ShopSceneOptions Options(AdsPolicy ads)
    {
        ShopSceneOptions o;
        o.ads = ads;
        o.drawer = false;
        return o;
    }
};

} // namespace

TEST(BreakableSkinCollectedView, ClaimingGoesThroughTheAdvertThePrizeRecordAllows)
{
    struct Case {
        AdsPolicy ads;
        bool useRV, useFS;
        bool unlocked, open;
        const char* what;
    };
    // The rewarded advert goes first when both kinds are allowed, and skipping it does not fall
    // back to an interstitial. When no advert can run, the view stays open and the skin locked.
    const Case cases[] = {
        {AdsPolicy::Grant, true, true, true, false, "a rewarded advert watched: unlocked, closed"},
        {AdsPolicy::Decline, true, true, false, false, "a rewarded advert skipped: locked, closed"},
        {AdsPolicy::Grant, false, true, true, false, "no rewarded advert allowed: an interstitial unlocks"},
        {AdsPolicy::Grant, false, false, false, true, "no advert allowed: nothing, the view stays"},
        {AdsPolicy::None, true, true, false, true, "no advert available: nothing, the view stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewScene f(c.ads);
        EXPECT_TRUE(f.Hidden()) << "hidden at creation";
        // These settings are static and outlive the scene, so each case sets both before the view
        // is used.
        RemoteConfigLoader::MysteryPrize.UseRV = c.useRV;
        RemoteConfigLoader::MysteryPrize.UseFS = c.useFS;
        f.view->Show(f.shop->GetItem("Cup_2"));
        EXPECT_TRUE(f.Shown());
        EXPECT_EQ(f.view->_skinImages.front()->sprite().name, "Cup_2");
        f.view->_claimButton->onClick.Invoke();
        f.Frames(3); // the stand-in completes its adverts on its next update
        EXPECT_EQ(f.Unlocked("Cup_2"), c.unlocked);
        EXPECT_EQ(f.Shown(), c.open);
        EXPECT_EQ(f.Hidden(), !c.open);
        EXPECT_EQ(f.Stored("Equiped_Cup"), "(none)") << "claiming never equips";
    }
    // Declining needs no advert, so the view closes within the click itself, without a frame.
    ViewScene f;
    f.view->Show(f.shop->GetItem("Ball_2"));
    f.view->_noThanksButton->onClick.Invoke();
    EXPECT_TRUE(f.Hidden());
    EXPECT_FALSE(f.Unlocked("Ball_2"));
}

TEST(BreakableSkinCollectedView, AWonSkinIsOfferedOnceAfterTheNextLevelIsBuilt)
{
    ViewScene f;
    f.game->SkinCollected(*f.shop->GetItem("Ball_2"));
    EXPECT_EQ(f.Stored("Skin_Was_Collected"), "true");
    EXPECT_EQ(f.Stored("Collected_Skin"), "Ball_2");
    EXPECT_TRUE(f.Hidden()) << "not during the level that gave it";

    f.game->OnLevelCreated(LevelInfo{3});
    EXPECT_TRUE(f.Shown());
    EXPECT_EQ(f.view->collected->ID, "Ball_2");
    // The flag is cleared when the offer appears, not when the player answers it.
    EXPECT_EQ(f.Stored("Skin_Was_Collected"), "false");
    f.view->NoThanks();
    f.game->OnLevelCreated(LevelInfo{3});
    EXPECT_TRUE(f.Hidden()) << "offered once";

    // Written straight to the settings, as a save would hold them if the skin had since left the
    // catalogue.
    f.engine.settings().SetString("Skin_Was_Collected", "true");
    f.engine.settings().SetString("Collected_Skin", "Ball_Removed");
    f.game->OnLevelCreated(LevelInfo{3});
    EXPECT_TRUE(f.Hidden()) << "a skin the catalogue no longer has is not offered";
    EXPECT_EQ(f.Stored("Skin_Was_Collected"), "false") << "and the flag is cleared all the same";
}
