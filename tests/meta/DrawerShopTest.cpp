/*
 * Tests the drawer shop from the star total through to what is stored and shown. A change in stars
 * unlocks the skins whose price is reached and raises a badge for their drawer; choosing an
 * unlocked skin equips it, stores its ID, raises OnSkinChanged and sends an analytics event. Most
 * tests run in a ShopScene with a given number of stars and read cells, badges and settings. The
 * restart test builds its own engine twice on one settings file, to show that choices and unlocks
 * last.
 */
#include "support/ShopScene.h"

#include "core/GameManager.h"
#include "core/StarManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

using namespace bc;
using namespace bc::test;

namespace {

ShopSceneOptions Stars(int stars)
{
    ShopSceneOptions o;
    o.stars = stars;
    return o;
}

// Turns an event's properties into a sorted map, so the comparison does not depend on their order.
// std::get throws if a value is not a string, which fails the test.
std::map<std::string, std::string> Names(const AnalyticsEvent& e)
{
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : e.properties)
        out[key] = std::get<std::string>(value);
    return out;
}

} // namespace

TEST(DrawerShop, WhenSwitchedOffItRemovesItselfAndNoStarUnlocksAnything)
{
    // 40 stars would pay for Ball_2 at 20, so skins left locked show that the switch, and not the
    // price, holds them back.
    ShopSceneOptions o = Stars(40);
    o.enabled = false;
    ShopScene f(o);
    EXPECT_EQ(f.controller.Get(), nullptr) << "its root is gone";
    EXPECT_EQ(f.engine.Find("DrawerShop"), nullptr);
    // Adding stars after the drawer is gone shows that no star check stays behind.
    f.stars->AddStar(5);
    for (const ItemPtr& item : f.shop->AllItems)
        EXPECT_FALSE(f.engine.settings().HasKey("Unlocked_" + item->ID)) << item->ID;
}

TEST(DrawerShop, StarsUnlockEveryReachedPriceAndCellsShowUnlockedOrStarsOverPrice)
{
    ShopScene f(Stars(12));
    struct Cell {
        const char* id;
        const char* text;
        bool select;
    };
    // At 12 stars the two skins numbered 0 are already paid for, while those priced 15 and 20 show
    // the total over the price. Just the unlocked skin that is not equipped offers the select
    // button.
    const Cell cells[] = {
        {"Ball_Default", "Unlocked", false}, // equipped: the selected label instead
        {"Ball_0", "Unlocked", true},        {"Ball_1", "12/15", false}, {"Ball_2", "12/20", false},
        {"Cup_0", "Unlocked", true},         {"Cup_1", "12/15", false},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(f.Cell(c.id), nullptr);
        EXPECT_EQ(f.PriceText(c.id), c.text);
        EXPECT_EQ(f.SelectShown(c.id), c.select);
        // A slash in the expected text marks a locked cell, so the lock icon must show exactly
        // there.
        EXPECT_EQ(f.Cell(c.id)->_lockIcon->activeSelf(), std::string(c.text).find('/') != std::string::npos);
    }
    EXPECT_TRUE(f.SelectedShown("Ball_Default"));
    // Unlocks are stored as 1 under the item's ID; a locked item has no key at all, not a 0.
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Ball_0", 0), 1);
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Cup_0", 0), 1);
    EXPECT_FALSE(f.engine.settings().HasKey("Unlocked_Ball_1"));
    // The unlocks made at start raise the badges too, before any star is earned in play.
    EXPECT_TRUE(f.BallBadge());
    EXPECT_TRUE(f.CupBadge());
    EXPECT_EQ(f.Drawer().m_ballView->Category, ItemType::Ball);
    EXPECT_EQ(f.Drawer().m_bucketView->_items.size(), 4u);
}

TEST(DrawerShop, APriceReachedInPlayUnlocksAtOnceAndOpeningTheDrawerClearsItsBadge)
{
    ShopScene f(Stars(14));
    // Opening both drawers clears the badges left by the unlocks at start, so a badge seen later
    // must come from the new star.
    f.Drawer().ShowBalls();
    f.Drawer().ShowBuckets();
    EXPECT_FALSE(f.BallBadge());
    EXPECT_FALSE(f.CupBadge());
    f.Drawer().CloseAll();

    // One star: the check sees the new total (15) at once.
    f.stars->AddStar(1);
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Ball_1", 0), 1);
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Cup_1", 0), 1);
    EXPECT_EQ(f.PriceText("Ball_1"), "Unlocked");
    EXPECT_EQ(f.PriceText("Ball_2"), "15/20");
    EXPECT_TRUE(f.BallBadge());
    EXPECT_TRUE(f.CupBadge());
    f.Drawer().ShowBalls();
    EXPECT_FALSE(f.BallBadge());
    EXPECT_TRUE(f.CupBadge()) << "each drawer clears its own badge";

    // Held stars of a level being played count too.
    f.stars->HoldStar(20);
    // 15 stars and 20 held make 35, past the price of 20.
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Ball_2", 0), 1);
    // Nothing new: no badge.
    f.Drawer().ShowBalls();
    // ShowBalls has just cleared the badge for Ball_2, and one more star reaches no new ball
    // price, so it must stay off.
    f.stars->AddStar(1);
    EXPECT_FALSE(f.BallBadge());
}

// Follows a series of choices and checks the stored IDs, the cells, the change event and the
// analytics after them. A press on a locked cell must leave no trace in any of them.
TEST(DrawerShop, OnlyUnlockedSkinsAreEquippedAndEveryChoiceIsReportedWithTheFourNames)
{
    ShopScene f(Stars(12));
    int changes = 0;
    Connection c = f.shop->OnSkinChanged.Subscribe([&] { ++changes; });

    // A locked cell's button is hidden; a stray press changes nothing.
    f.Cell("Ball_1")->Select();
    // The default ball is stored as equipped before any choice is made.
    EXPECT_EQ(f.Stored("Equiped_Ball"), "Ball_Default");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(f.SkinSelects().empty());

    f.Cell("Ball_0")->Select();
    EXPECT_EQ(f.Stored("Equiped_Ball"), "Ball_0");
    EXPECT_TRUE(f.SelectedShown("Ball_0"));
    EXPECT_FALSE(f.SelectShown("Ball_0"));
    EXPECT_FALSE(f.SelectedShown("Ball_Default"));
    EXPECT_TRUE(f.SelectShown("Ball_Default"));
    EXPECT_TRUE(f.Cell("Ball_0")->_particleSelect->activeSelf()) << "the selection effect";
    EXPECT_EQ(f.Drawer().m_ballView->_currentSelectedItem->sprite().name, "Ball_0");

    f.Cell("Ball_0")->Select(); // again: stored again, reported with equal names
    f.Cell("Cup_0")->Select();
    EXPECT_EQ(f.Stored("Equiped_Ball"), "Ball_0") << "a cup leaves the ball";
    EXPECT_EQ(f.Stored("Equiped_Cup"), "Cup_0");
    // Two presses on Ball_0 and one on Cup_0. The repeat counts, the press on the locked Ball_1
    // does not.
    EXPECT_EQ(changes, 3);

    using N = std::map<std::string, std::string>;
    const std::vector<AnalyticsEvent> events = f.SkinSelects();
    ASSERT_EQ(events.size(), 3u);
    // Events carry display names, not IDs. The category that was not chosen reports its current
    // skin as both current and previous, so a ball choice lists Cup_Default twice.
    EXPECT_EQ(Names(events[0]), (N{{"current_ball", "Ball_0 name"},
                                   {"previous_ball", "Ball_Default name"},
                                   {"current_cup", "Cup_Default name"},
                                   {"previous_cup", "Cup_Default name"}}));
    EXPECT_EQ(Names(events[1]), (N{{"current_ball", "Ball_0 name"},
                                   {"previous_ball", "Ball_0 name"},
                                   {"current_cup", "Cup_Default name"},
                                   {"previous_cup", "Cup_Default name"}}));
    // previous_ball is Ball_0 here, the ball worn just before this event, and not the one worn
    // before the last change of ball.
    EXPECT_EQ(Names(events[2]), (N{{"current_ball", "Ball_0 name"},
                                   {"previous_ball", "Ball_0 name"},
                                   {"current_cup", "Cup_0 name"},
                                   {"previous_cup", "Cup_Default name"}}));
    EXPECT_EQ(events[0].eventType, "custom");
}

TEST(DrawerShop, ThePanelOpensOnOneDrawerAndClosingPutsTheListBackOnTheEquippedSkin)
{
    // 30 stars unlock Ball_1, priced 15, so that it can be equipped below.
    ShopScene f(Stars(30));
    const CanvasGroup& panel = *f.Drawer()._canvasGroup.Get();
    EXPECT_FALSE(panel.interactable());
    EXPECT_FLOAT_EQ(panel.alpha(), 0);
    EXPECT_FALSE(f.Drawer().m_ballView->gameObject().activeSelf());

    f.Drawer().ShowBalls();
    EXPECT_TRUE(panel.interactable() && panel.blocksRaycasts());
    EXPECT_FLOAT_EQ(panel.alpha(), 1);
    EXPECT_TRUE(f.Drawer().m_ballView->gameObject().activeSelf());
    EXPECT_FALSE(f.Drawer().m_bucketView->gameObject().activeSelf());
    EXPECT_EQ(f.Drawer()._titleText->text(), "BALLS");
    ScrollList& list = *f.Drawer().m_ballView->_magneticScrollView.Get();
    // The list runs Ball_Default, Ball_0, Ball_1, Ball_2, so the equipped default is index 0 and
    // Ball_1 is index 2.
    EXPECT_EQ(list.currentIndex(), 0) << "on the equipped skin";
    EXPECT_TRUE(list.IsArranging());
    f.Cell("Ball_1")->Select();
    // Scrolls on to Ball_2, one past the equipped Ball_1, so that putting the drawer away has
    // something to move back.
    for (int i = 0; i < 3; ++i)
        f.Drawer().m_ballView->GoNext();
    EXPECT_EQ(list.currentIndex(), 3);

    // Opening one drawer puts the other away, which resets its list just as closing the panel
    // does.
    f.Drawer().ShowBuckets();
    EXPECT_EQ(f.Drawer()._titleText->text(), "CUPS");
    EXPECT_FALSE(f.Drawer().m_ballView->gameObject().activeSelf());
    EXPECT_EQ(list.currentIndex(), 2) << "a drawer put away goes back to its equipped skin (Ball_1)";
    EXPECT_EQ(f.Drawer().m_ballView->currentlyUsedIndex, 2);
    EXPECT_FALSE(list.IsArranging());
    f.Drawer().ShowBalls();
    EXPECT_EQ(list.currentIndex(), 2);
    f.Drawer().CloseAll();
    EXPECT_FALSE(panel.interactable() || panel.blocksRaycasts());
    EXPECT_FALSE(f.Drawer().m_bucketView->gameObject().activeSelf());
}

TEST(DrawerShop, TheMenuButtonsShowFromLevelCreationUntilTheGameStarts)
{
    ShopScene f;
    // True only while both buttons are active.
    auto shown = [&] {
        return f.Drawer().BallButton->gameObject().activeSelf() &&
               f.Drawer().CupButton->gameObject().activeSelf();
    };
    EXPECT_FALSE(shown());
    f.game->onLevelCreated.Invoke();
    EXPECT_TRUE(shown());
    f.game->OnGameStart();
    EXPECT_FALSE(shown());
}

// Runs the shop twice against the same file: the first run earns and equips, the second only
// reads. Each run has its own engine, so what carries over has to come from the stored settings.
TEST(DrawerShop, TheEquippedSkinSurvivesARestart)
{
    // The process ID in the name keeps test processes running side by side off each other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("bc-drawer-" + std::to_string(::getpid()) + ".db");
    // A leftover file would bring in old unlocks. remove does not fail when there is nothing to
    // delete.
    std::filesystem::remove(path);
    const std::vector<ItemPtr> items = SmallCatalogue();
    auto run = [&](const std::function<void(ShopManager&, DrawerShopController&)>& body) {
        // The configuration is static and outlives an engine, so each run resets it and then
        // switches the shop on, before anything is built.
        RemoteConfigLoader::ResetStatics();
        RemoteConfigLoader::DrawerShopConfig.Enabled = true;
        Engine engine(std::make_unique<SettingsStore>(path));
        engine.AddModule<TweenManager>();
        ShopManager* shop = nullptr;
        DrawerShopController* drawer = nullptr;
        engine.Build([&] {
            GameObject& managers = engine.CreateObject("Managers");
            managers.AddComponent<StarManager>();
            shop = &managers.AddComponent<ShopManager>();
            // The catalogue is filled before the drawer is created, so the drawer finds the items
            // when it sets itself up.
            shop->AllItems = items;
            drawer = engine.Instantiation(BuildDrawerShopCanvas).GetComponent<DrawerShopController>();
        });
        engine.Frame(kFrame);
        body(*shop, *drawer);
        engine.Frame(kFrame);
        // Shuts the first engine down before the next run opens the same file.
        engine.Shutdown();
    };
    run([](ShopManager& shop, DrawerShopController& drawer) {
        // 16 stars cover Ball_1 at 15, and Cup_0, which 12 already unlock. Equipping needs the
        // unlock, so the stars come first.
        StarManager::Instance()->SetStar(16); // the star check unlocks Ball_1 and Cup_0
        drawer.OnCollectibleSelect(shop.GetItem("Ball_1"));
        drawer.OnCollectibleSelect(shop.GetItem("Cup_0"));
    });
    // No stars are set in this run, so the equipped skins and the unlock can only come from the
    // file.
    run([](ShopManager& shop, DrawerShopController& drawer) {
        EXPECT_EQ(shop.CurrentlySelected(ItemType::Ball)->ID, "Ball_1");
        EXPECT_EQ(shop.CurrentlySelected(ItemType::Cup)->ID, "Cup_0");
        EXPECT_EQ(drawer.m_ballView->currentlyUsedIndex, 2);
        EXPECT_TRUE(shop.IsUnlocked(*shop.GetItem("Ball_1"))) << "unlocks are kept";
    });
    // Leaves the static configuration at its defaults for the tests that follow in this process.
    RemoteConfigLoader::ResetStatics();
    std::filesystem::remove(path);
    // SQLite can keep a write-ahead log and its shared-memory index beside the database, under
    // these suffixes.
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}
