/*
 * Answers what the player owns, wears and can reach next by combining the catalogue in AllItems
 * with flags kept in the preferences. Nothing is cached: each query reads the preferences again,
 * so an unlock or a selection counts from the next call. Null catalogue entries are skipped
 * throughout, and prices come from the remote configuration's tables by category and Order.
 */
#include "meta/ShopManager.h"

#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace bc {

namespace {
constexpr const char* kNoEquipedItem = "Default";
} // namespace

bool ShopManager::IsUnlocked(const Item& item) const
{
    // A missing key reads as 0, so an item never stored counts as locked.
    return item.UnlockedByDefault || Prefs().GetInt(SettingsKeys::Unlocked(item.ID), 0) == 1;
}

void ShopManager::UnlockItem(const Item& item)
{
    if (!IsUnlocked(item)) Log::Info("Skin unlocked: " + item.ID);
    Prefs().SetInt(SettingsKeys::Unlocked(item.ID), 1);
}

void ShopManager::SelectItem(const Item& item)
{
    // Stored before the event is raised, so a listener that asks for the current selection already
    // gets the new item.
    Prefs().SetString(SettingsKeys::Equiped(ItemTypeName(item.ItemType)), item.ID);
    OnSkinChanged.Invoke();
}

ItemPtr ShopManager::CurrentlySelected(ItemType category)
{
    const std::string id = Prefs().GetString(SettingsKeys::Equiped(ItemTypeName(category)), kNoEquipedItem);
    for (const ItemPtr& item : AllItems)
        if (item && item->ID == id && item->ItemType == category) return item;
    // Sorted by Order, so the fallback is the default item with the lowest Order, which can differ
    // from GetDefault's first in catalogue order.
    for (const ItemPtr& item : GetAllOfType(category))
        if (item->UnlockedByDefault) {
            // This getter can therefore raise OnSkinChanged. The ID is stored by then, so a
            // listener calling back in finds it in the first loop.
            SelectItem(*item);
            return item;
        }
    return nullptr;
}

ItemPtr ShopManager::GetDefault(ItemType type) const
{
    for (const ItemPtr& item : AllItems)
        if (item && item->UnlockedByDefault && item->ItemType == type) return item;
    return nullptr;
}

std::vector<ItemPtr> ShopManager::GetAllOfType(ItemType type) const
{
    std::vector<ItemPtr> out;
    for (const ItemPtr& item : AllItems)
        if (item && item->ItemType == type) out.push_back(item);
    std::stable_sort(out.begin(), out.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->Order < b->Order; });
    return out;
}

ItemPtr ShopManager::GetItem(const std::string& ID) const
{
    for (const ItemPtr& item : AllItems)
        if (item && item->ID == ID) return item;
    return nullptr;
}

ItemPtr ShopManager::GetRandomItem() const
{
    const std::vector<ItemPtr> locked = AllItemsAvailable();
    if (locked.empty()) return nullptr;
    return locked[size_t(Random::Range(0, int(locked.size())))];
}

std::vector<ItemPtr> ShopManager::AllItemsAvailable() const
{
    std::vector<ItemPtr> out;
    for (const ItemPtr& item : AllItems)
        if (item && !IsUnlocked(*item)) out.push_back(item);
    return out;
}

bool ShopManager::ItemsAvailable() const
{
    return std::any_of(AllItems.begin(), AllItems.end(),
                       [this](const ItemPtr& item) { return item && !IsUnlocked(*item); });
}

int ShopManager::GetPrice(const Item& item) const
{
    const DrawerShopConfig& prices = RemoteConfigLoader::DrawerShopConfig;
    return item.ItemType == ItemType::Cup ? prices.GetCupPrice(item.Order) : prices.GetBallPrice(item.Order);
}

ItemPtr ShopManager::NextItemToUnlock() const
{
    ItemPtr best;
    int bestPrice = 0;
    for (const ItemPtr& item : AllItems) {
        if (!item || IsUnlocked(*item)) continue;
        const int price = GetPrice(*item);
        // Strictly less, so the earlier item keeps its place when prices are equal.
        if (!best || price < bestPrice) {
            best = item;
            bestPrice = price;
        }
    }
    return best;
}

int ShopManager::LastItemUnlock(ItemType type) const
{
    const ItemType other = type == ItemType::Ball ? ItemType::Cup : ItemType::Ball;
    int last = 0;
    for (const ItemPtr& item : AllItems)
        if (item && item->ItemType == other && IsUnlocked(*item)) last = std::max(last, GetPrice(*item));
    return last;
}

int ShopManager::ProgressBase(const Item& next) const
{
    const int target = GetPrice(next);
    const int last = LastItemUnlock(next.ItemType);
    // With a ball priced 25 and unlocked cups at 10 and 40, the highest is 40, which is not below
    // 25; the loop below then settles on 10.
    if (last < target) return last;
    const ItemType other = next.ItemType == ItemType::Ball ? ItemType::Cup : ItemType::Ball;
    int base = 0;
    for (const ItemPtr& item : AllItems)
        if (item && item->ItemType == other && IsUnlocked(*item))
            if (const int price = GetPrice(*item); price < target) base = std::max(base, price);
    return base;
}

} // namespace bc
