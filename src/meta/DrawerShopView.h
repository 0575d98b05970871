#pragma once
#include "meta/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class DrawerShopItemView;
class GameObject;
class ScrollList;
class UIButton;
class UIImage;

/// One drawer of the shop: a snapping list of cells, one per skin of its category in Order, and a
/// large picture of the equipped skin.
class DrawerShopView : public Component {
public:
    /// Parent of the cells.
    Ref<GameObject> Content;
    /// Raised when a cell's select button is pressed, with its item (before this drawer refreshes).
    Event<const ItemPtr&> onCollectibleSelected;
    Ref<ScrollList> _magneticScrollView;
    /// Shows the equipped item.
    Ref<UIImage> _currentSelectedItem;
    std::vector<Ref<DrawerShopItemView>> _items;
    ItemType Category = ItemType::Ball;
    /// Position of the equipped item in the list.
    int currentlyUsedIndex = 0;
    /// The arrows beside the list (presentation extras bound to GoNext and GoPrevious).
    Ref<UIButton> _nextButton;
    Ref<UIButton> _previousButton;

    /// One cell per item, copied from `itemPrefab`, priced from `prices` at the item's Order
    /// (clamped to the table); marks the equipped one; starts the list's arranging.
    void Fill(const Template& itemPrefab, const std::vector<ItemPtr>& collectibles,
              const std::vector<int>& prices, ItemType category);
    /// Every cell redoes its button and text; the equipped one shows as selected.
    void Refresh(const ItemPtr& collectible);
    /// Jumps the list to the equipped item.
    void ScrollToSkin();
    void GoNext();
    void GoPrevious();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkEquipped(bool updateIndex);
    std::vector<Connection> m_cells;
    Connection m_next, m_previous;
};

} // namespace bc
