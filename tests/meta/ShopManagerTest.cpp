/*
 * Checks the shop's rules against small catalogues: what a skin costs, which one is equipped,
 * which are locked and which comes next. Each test builds its own scene, drives the shop through
 * its public calls and reads back returned values, settings keys or both, so the stored form is
 * pinned along with the behaviour. A subscription made at the end of construction counts skin
 * announcements. Prices come from tables in a static config that two tests replace while the shop
 * already exists, so new tables have to take effect on the next price query.
 */
#include "support/SkinFixture.h"
#include "support/TestScene.h"

#include "core/RemoteConfigLoader.h"
#include "meta/ShopManager.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace bc;
using namespace bc::test;

namespace {

/// A scene with only the shop manager, on `items`.
struct ShopOnly : TestScene {
    explicit ShopOnly(std::vector<ItemPtr> items = SmallCatalogue())
    {
        TestSceneManagers m;
        m.shopItems = std::move(items);
        AddManagers(m);
        // Subscribes once the managers are in place, so the count covers what a test triggers
        // afterwards. The handler captures this, so the scene must stay where it was built.
        changes = shop->OnSkinChanged.Subscribe([this] { ++skinChanges; });
    }
    // GetItem gives null for an unknown ID and the result is dereferenced at once, so the ID has
    // to be in the scene's catalogue.
    void Unlock(const std::string& id) { shop->UnlockItem(*shop->GetItem(id)); }
    [[nodiscard]] std::string Equiped(const char* category)
    {
        // The fallback text tells a key that was never written apart from a stored skin ID.
        return engine.settings().GetString(std::string("Equiped_") + category, "(none)");
    }
    int skinChanges = 0;
    Connection changes;
};

// Lets an expectation on a null item fail with readable text instead of dereferencing null.
std::string IdOf(const ItemPtr& item)
{
    return item ? item->ID : "(none)";
}

} // namespace

TEST(ShopManager, PricesComeFromTheCategoryTableAtOrderClampedToIt)
{
    ShopOnly f;
    struct Case {
        int order;
        int ball, cup;
    };
    // The default tables, then short remote tables that differ per category.
    for (const Case c : {Case{0, 10, 10}, Case{10, 65, 65}, Case{14, 65, 65}, Case{-3, 10, 10}}) {
        // An Order outside the table takes the nearest end: 14 gives the last price, 65, and -3
        // the first, 10.
        EXPECT_EQ(f.shop->GetPrice(*TestBall("b", c.order)), c.ball) << "ball at Order " << c.order;
        EXPECT_EQ(f.shop->GetPrice(*TestCup("c", c.order)), c.cup) << "cup at Order " << c.order;
    }
    // Replaced after the shop was built, so GetPrice cannot rely on a copy taken at construction.
    // Order 3 is past the three ball prices and gives 9; the single cup price answers for each
    // Order tried.
    RemoteConfigLoader::DrawerShopConfig.BallPrices = {5, 7, 9};
    RemoteConfigLoader::DrawerShopConfig.CupPrices = {30};
    for (const Case c : {Case{0, 5, 30}, Case{2, 9, 30}, Case{3, 9, 30}}) {
        EXPECT_EQ(f.shop->GetPrice(*TestBall("b", c.order)), c.ball) << "ball at Order " << c.order;
        EXPECT_EQ(f.shop->GetPrice(*TestCup("c", c.order)), c.cup) << "cup at Order " << c.order;
    }
}

TEST(ShopManager, TheEquippedSkinFallsBackToTheDefaultAndStoresIt)
{
    struct Case {
        const char* stored; // "Equiped_Ball", or none
        const char* equipped;
        int announced;
        const char* what;
    };
    const Case cases[] = {
        {nullptr, "Ball_Default", 1, "fresh install: the default, stored and announced"},
        {"Ball_1", "Ball_1", 0, "a stored skin: as it is, nothing announced"},
        {"Ball_Removed", "Ball_Default", 1, "a skin no longer in the catalogue"},
        {"Cup_1", "Ball_Default", 1, "an ID of the other category"},
        {"Default", "Ball_Default", 1, "the key's own default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopOnly f;
        if (c.stored) f.engine.settings().SetString("Equiped_Ball", c.stored);
        // This query does the work: when no stored ID names a ball of the catalogue, it writes the
        // default's ID and announces once. The key and counter checks therefore have to follow it,
        // and the stored value has to be set before it.
        EXPECT_EQ(IdOf(f.shop->CurrentlySelected(ItemType::Ball)), c.equipped);
        EXPECT_EQ(f.Equiped("Ball"), c.equipped);
        EXPECT_EQ(f.skinChanges, c.announced);
        EXPECT_EQ(IdOf(f.shop->CurrentlySelected(ItemType::Ball)), c.equipped);
        EXPECT_EQ(f.skinChanges, c.announced) << "asking again changes nothing";
        EXPECT_EQ(f.Equiped("Cup"), "(none)") << "the cup is not touched";
    }
}

TEST(ShopManager, WithoutADefaultItemNothingIsEquipped)
{
    // The third argument marks the default item. Ball_Only lacks it and Cup_D has it, so the ball
    // query must neither pick just any ball nor borrow the cup's default.
    ShopOnly f({TestBall("Ball_Only", 0, false), TestCup("Cup_D", 0, true)});
    EXPECT_EQ(f.shop->CurrentlySelected(ItemType::Ball), nullptr);
    EXPECT_EQ(f.shop->GetDefault(ItemType::Ball), nullptr);
    EXPECT_EQ(f.Equiped("Ball"), "(none)");
    EXPECT_EQ(f.skinChanges, 0);
}

TEST(ShopManager, SelectingAndUnlockingStoreTheirKeysAndOnlySelectingIsAnnounced)
{
    ShopOnly f;
    const ItemPtr cup = f.shop->GetItem("Cup_2");
    EXPECT_FALSE(f.shop->IsUnlocked(*cup));
    f.shop->UnlockItem(*cup);
    EXPECT_TRUE(f.shop->IsUnlocked(*cup));
    EXPECT_EQ(f.engine.settings().GetInt("Unlocked_Cup_2", 0), 1);
    EXPECT_EQ(f.skinChanges, 0) << "unlocking neither equips nor announces";
    EXPECT_EQ(f.Equiped("Cup"), "(none)");

    // Ball_1 has not been unlocked, yet it becomes the equipped ball: SelectItem stores what it is
    // given, whatever the lock state.
    f.shop->SelectItem(*f.shop->GetItem("Ball_1"));
    f.shop->SelectItem(*cup);
    EXPECT_EQ(f.skinChanges, 2);
    EXPECT_EQ(f.Equiped("Ball"), "Ball_1") << "equipping a cup leaves the ball";
    EXPECT_EQ(f.Equiped("Cup"), "Cup_2");
    EXPECT_TRUE(f.shop->IsUnlocked(*f.shop->GetItem("Ball_Default"))) << "by default, with no key";
    EXPECT_FALSE(f.engine.settings().HasKey("Unlocked_Ball_Default"));
    f.engine.settings().SetInt("Unlocked_Ball_2", 2);
    EXPECT_FALSE(f.shop->IsUnlocked(*f.shop->GetItem("Ball_2"))) << "only a stored 1 unlocks";
}

TEST(ShopManager, ListsSortByOrderAndTiesKeepTheCatalogueOrder)
{
    // B_mid1 and B_mid2 share Order 1, so only their places in this list decide between them; an
    // unstable sort could swap them.
    ShopOnly f({TestBall("B_late", 3), TestBall("B_first", 0, true), TestCup("C_a", 1), TestBall("B_mid1", 1),
                TestCup("C_b", 0, true), TestBall("B_mid2", 1)});
    std::vector<std::string> balls;
    for (const ItemPtr& item : f.shop->GetAllOfType(ItemType::Ball))
        balls.push_back(item->ID);
    EXPECT_EQ(balls, (std::vector<std::string>{"B_first", "B_mid1", "B_mid2", "B_late"}));
    EXPECT_EQ(f.shop->GetAllOfType(ItemType::Cup).size(), 2u);
    EXPECT_EQ(IdOf(f.shop->GetItem("C_a")), "C_a");
    EXPECT_EQ(f.shop->GetItem("nope"), nullptr);
}

TEST(ShopManager, TheNextSkinIsTheCheapestLockedOneAndTiesGoToTheEarlierInTheCatalogue)
{
    // Both tables cost 10 at Order 0, 15 at Order 1: Cup_0 and Ball_0 tie; Ball_0 comes first.
    ShopOnly f;
    EXPECT_EQ(IdOf(f.shop->NextItemToUnlock()), "Ball_0");
    f.Unlock("Ball_0");
    EXPECT_EQ(IdOf(f.shop->NextItemToUnlock()), "Cup_0");
    f.Unlock("Cup_0");
    // Ball_1 and Cup_1 both cost 15, so the tie rule decides again.
    EXPECT_EQ(IdOf(f.shop->NextItemToUnlock()), "Ball_1");
    for (const char* id : {"Ball_1", "Ball_2", "Cup_1", "Cup_2"})
        f.Unlock(id);
    // The default skins count as unlocked without a key, so these six unlocks leave nothing to
    // offer. Callers have to expect null here, from the random pick as well.
    EXPECT_EQ(f.shop->NextItemToUnlock(), nullptr) << "nothing locked";
    EXPECT_FALSE(f.shop->ItemsAvailable());
    EXPECT_TRUE(f.shop->AllItemsAvailable().empty());
    EXPECT_EQ(f.shop->GetRandomItem(), nullptr);
}

TEST(ShopManager, TheLastUnlockedPriceIsTheOtherCategorysAndTheProgressBaseStaysBelowTheTarget)
{
    ShopOnly f({TestBall("Ball_D", 0, true), TestBall("Ball_3", 3), TestCup("Cup_D", 0, true),
                TestCup("Cup_1", 1), TestCup("Cup_6", 6)});
    // Only the default cup is unlocked: its price (Order 0) is the other category's last.
    EXPECT_EQ(f.shop->LastItemUnlock(ItemType::Ball), 10);
    EXPECT_EQ(f.shop->LastItemUnlock(ItemType::Cup), 10) << "the default ball";
    f.Unlock("Cup_1");
    EXPECT_EQ(f.shop->LastItemUnlock(ItemType::Ball), 15) << "cups only";
    EXPECT_EQ(f.shop->ProgressBase(*f.shop->GetItem("Ball_3")), 15) << "below the target: as it is";
    f.Unlock("Cup_6"); // a prize above the next ball's price (25)
    EXPECT_EQ(f.shop->LastItemUnlock(ItemType::Ball), 40);
    // Cup_6 at 40 is not below 25, so it is passed over and Cup_1's 15 becomes the base. A base of
    // 40 would put the start of the progress beyond its target.
    EXPECT_EQ(f.shop->ProgressBase(*f.shop->GetItem("Ball_3")), 15) << "the highest unlocked price below 25";
}

TEST(ShopManager, WithNoCheaperUnlockedCupTheProgressStartsFromNothing)
{
    // Cup_D and Ball_0 both cost 10. The base has to be strictly below the target, so no cup
    // qualifies and the result is 0.
    ShopOnly f({TestBall("Ball_D", 0, true), TestBall("Ball_0", 0), TestCup("Cup_D", 0, true)});
    EXPECT_EQ(f.shop->ProgressBase(*f.shop->GetItem("Ball_0")), 0)
        << "the default cup costs as much as Ball_0";
    RemoteConfigLoader::DrawerShopConfig.CupPrices = {0};
    EXPECT_EQ(f.shop->LastItemUnlock(ItemType::Ball), 0) << "no unlocked cup with a positive price";
}

TEST(ShopManager, ARandomSkinIsAnyLockedOneOfEitherCategory)
{
    ShopOnly f;
    f.Unlock("Ball_0");
    f.Unlock("Cup_2");
    // A fixed seed makes the draws repeatable. With four locked skins, 600 draws average 150 each
    // with a standard deviation of about 10.6, so the margin of 45 is a little over four
    // deviations.
    Random::InitState(5);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 600; ++i)
        ++drawn[f.shop->GetRandomItem()->ID];
    // Checked before the loop below, because reading the map with [] would add an entry for a skin
    // that was never drawn.
    EXPECT_EQ(drawn.size(), 4u) << "Ball_1, Ball_2, Cup_0 and Cup_1";
    for (const char* id : {"Ball_1", "Ball_2", "Cup_0", "Cup_1"})
        EXPECT_NEAR(drawn[id], 150, 45) << id;
    std::vector<std::string> locked;
    for (const ItemPtr& item : f.shop->AllItemsAvailable())
        locked.push_back(item->ID);
    EXPECT_EQ(locked, (std::vector<std::string>{"Ball_1", "Ball_2", "Cup_0", "Cup_1"})) << "catalogue order";
}
