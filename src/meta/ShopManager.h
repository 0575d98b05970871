#pragma once
#include "core/SingletonMB.h"
#include "meta/Item.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace bc {

/// The skin catalogue and what the player owns of it: which items are unlocked (stored as
/// "Unlocked_" + ID = 1) and which one of each category is equipped ("Equiped_Ball",
/// "Equiped_Cup"). Prices are star thresholds from the drawer-shop record's tables; nothing is
/// ever spent. Announces every change of an equipped skin.
class ShopManager : public SingletonMB<ShopManager> {
public:
    /// The whole catalogue in catalogue order (editor-set: the loaded skins).
    std::vector<ItemPtr> AllItems;
    /// Raised after every change of an equipped skin.
    Event<> OnSkinChanged;

    /// Unlocked by default, or stored as unlocked.
    [[nodiscard]] bool IsUnlocked(const Item& item) const;
    /// Stores the unlock; neither equips nor announces anything.
    void UnlockItem(const Item& item);
    /// Stores the item as equipped in its category and raises OnSkinChanged. Does not check that it
    /// is unlocked: callers do.
    void SelectItem(const Item& item);
    /// The equipped item of a category. A stored ID the catalogue no longer has (or none, on a fresh
    /// install) falls back to the category's first default item, which is then equipped (stored and
    /// announced). Null only when the category has no default item.
    [[nodiscard]] ItemPtr CurrentlySelected(ItemType category);
    /// The first item of the category unlocked by default, in catalogue order; null when none.
    [[nodiscard]] ItemPtr GetDefault(ItemType type) const;
    /// The category's items by Order, equal orders in catalogue order; empty when there are none.
    [[nodiscard]] std::vector<ItemPtr> GetAllOfType(ItemType type) const;
    /// The first item with this ID, or null.
    [[nodiscard]] ItemPtr GetItem(const std::string& ID) const;
    /// A locked item of either category, uniformly at random; null when everything is unlocked.
    [[nodiscard]] ItemPtr GetRandomItem() const;
    /// The locked items in catalogue order.
    [[nodiscard]] std::vector<ItemPtr> AllItemsAvailable() const;
    /// Some item is still locked.
    [[nodiscard]] bool ItemsAvailable() const;
    /// The item's star price: its category's table at Order, clamped to the table.
    [[nodiscard]] int GetPrice(const Item& item) const;
    /// The locked item with the lowest price, the earliest in catalogue order among equals; null
    /// when none is locked.
    [[nodiscard]] ItemPtr NextItemToUnlock() const;
    /// The highest price among the unlocked items of the other category (cups for Ball), or 0.
    [[nodiscard]] int LastItemUnlock(ItemType type) const;
    /// Where the progress towards `next` starts: LastItemUnlock of its category when that price is
    /// below next's, otherwise the highest such price that is, or 0. A base at or above the target
    /// would show a locked skin as reached.
    [[nodiscard]] int ProgressBase(const Item& next) const;
};

} // namespace bc
