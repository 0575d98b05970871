/*
 * Builds the cells of one category and keeps the equipped one marked. A press in a cell is passed
 * on through onCollectibleSelected, where the controller equips the skin, and then Refresh marks
 * whatever ShopManager reports as selected. Refresh does not move the list or the stored index;
 * OnDisable records the new position and jumps there, so the next opening starts at the equipped
 * skin.
 */
#include "meta/DrawerShopView.h"

#include "meta/DrawerShopItemView.h"
#include "meta/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cassert>

namespace bc {

void DrawerShopView::Awake()
{
    if (UIButton* next = _nextButton.Get()) m_next = next->onClick.Subscribe([this] { GoNext(); });
    if (UIButton* previous = _previousButton.Get())
        m_previous = previous->onClick.Subscribe([this] { GoPrevious(); });
}

// Cells are appended to _items and m_cells and none is removed, so call this once per drawer.
void DrawerShopView::Fill(const Template& itemPrefab, const std::vector<ItemPtr>& collectibles,
                          const std::vector<int>& prices, ItemType category)
{
    Category = category;
    ShopManager* shop = ShopManager::Instance();
    const ItemPtr equipped = shop ? shop->CurrentlySelected(category) : nullptr;
    GameObject* parent = Content.Get();
    for (size_t k = 0; k < collectibles.size(); ++k) {
        const ItemPtr& item = collectibles[k];
        GameObject& object = engine().Instantiation(itemPrefab, {}, 0, parent);
        object.transform().SetLocalPosition({});
        DrawerShopItemView* cell = object.GetComponent<DrawerShopItemView>();
        assert(cell && "a drawer's cell template carries a DrawerShopItemView");
        if (!cell) continue;
        // The drawer's own subscribers (the controller equips) first, then the drawer shows it.
        m_cells.push_back(cell->onCollectibleSelected.Subscribe([this](const ItemPtr& selected) {
            onCollectibleSelected.Invoke(selected);
            Refresh(selected);
        }));
        // An Order past the end takes the last price: with five prices, Order 7 reads index 4. The
        // empty table is handled apart, since clamping needs an upper bound of at least 0.
        const int price = prices.empty() ? (shop ? shop->GetPrice(*item) : 0)
                                         : prices[size_t(std::clamp(item->Order, 0, int(prices.size()) - 1))];
        // Must precede Selected and UnSelected, which override the button state it sets.
        cell->Fill(item, price);
        _items.emplace_back(cell);
        if (item == equipped) {
            currentlyUsedIndex = int(k);
            cell->Selected();
            if (UIImage* image = _currentSelectedItem.Get()) image->SetSprite(item->Icon);
        } else {
            cell->UnSelected();
        }
    }
    if (ScrollList* list = _magneticScrollView.Get()) list->StartArranging();
}

void DrawerShopView::Refresh(const ItemPtr&)
{
    for (const Ref<DrawerShopItemView>& cell : _items)
        if (DrawerShopItemView* c = cell.Get()) c->Refresh();
    MarkEquipped(false);
}

void DrawerShopView::MarkEquipped(bool updateIndex)
{
    ShopManager* shop = ShopManager::Instance();
    const ItemPtr equipped = shop ? shop->CurrentlySelected(Category) : nullptr;
    for (size_t k = 0; k < _items.size(); ++k) {
        DrawerShopItemView* cell = _items[k].Get();
        if (!cell) continue;
        // The null test keeps a cell without an item from matching when nothing is equipped.
        if (cell->_item && cell->_item == equipped) {
            if (updateIndex) currentlyUsedIndex = int(k);
            if (UIImage* image = _currentSelectedItem.Get()) image->SetSprite(equipped->Icon);
            cell->Selected();
        } else {
            cell->UnSelected();
        }
    }
}

void DrawerShopView::ScrollToSkin()
{
    if (ScrollList* list = _magneticScrollView.Get()) list->JumpTo(currentlyUsedIndex);
}

void DrawerShopView::GoNext()
{
    if (ScrollList* list = _magneticScrollView.Get()) list->Next();
}

void DrawerShopView::GoPrevious()
{
    if (ScrollList* list = _magneticScrollView.Get()) list->Previous();
}

void DrawerShopView::OnEnable()
{
    if (ScrollList* list = _magneticScrollView.Get()) list->StartArranging();
}

void DrawerShopView::OnDisable()
{
    // Without a shop, MarkEquipped would find nothing equipped and unmark every cell.
    if (!ShopManager::Instance()) return;
    if (ScrollList* list = _magneticScrollView.Get()) list->StopArranging();
    // The index must be updated before ScrollToSkin, which jumps to it.
    MarkEquipped(true);
    ScrollToSkin();
}

} // namespace bc
