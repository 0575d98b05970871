/*
 * Draws one shop cell and passes a press on it to its subscribers. Fill stores the item and price,
 * and ShowState redraws from them and from what ShopManager and StarManager answer at that moment.
 * ShowState knows nothing of which skin is equipped, so the owning drawer must call Selected or
 * UnSelected after each Fill or Refresh.
 */
#include "meta/DrawerShopItemView.h"

#include "core/StarManager.h"
#include "meta/ShopManager.h"
#include "meta/ShopTexts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bc {

namespace {
// A locked skin's icon is shown dimmed.
constexpr Color kLockedIcon{0.42f, 0.45f, 0.55f, 1};

// No item or no shop counts as locked.
bool Unlocked(const ItemPtr& item)
{
    const ShopManager* shop = ShopManager::Instance();
    return item && shop && shop->IsUnlocked(*item);
}
} // namespace

void DrawerShopItemView::Awake()
{
    if (UIButton* button = _selectButton.Get()) m_click = button->onClick.Subscribe([this] { Select(); });
}

void DrawerShopItemView::Fill(ItemPtr item, int price)
{
    _item = std::move(item);
    if (UIImage* icon = _iconImage.Get(); icon && _item) icon->SetSprite(_item->Icon);
    Price = price;
    ShowState();
}

void DrawerShopItemView::Refresh()
{
    ShowState();
}

void DrawerShopItemView::ShowState()
{
    const bool unlocked = Unlocked(_item);
    if (UIButton* button = _selectButton.Get()) button->gameObject().SetActive(unlocked);
    if (UIText* text = _priceText.Get()) {
        StarManager* stars = StarManager::Instance();
        text->SetText(unlocked ? ShopTexts::Text("Shop.Unlocked", "Unlocked")
                               : ShopTexts::StarsOverPrice(stars ? stars->CumulatedStars() : 0, Price));
    }
    if (UIImage* icon = _iconImage.Get()) icon->SetColor(unlocked ? Color::White() : kLockedIcon);
    if (GameObject* lock = _lockIcon.Get()) lock->SetActive(!unlocked);
    if (GameObject* fx = _particleSelect.Get()) fx->SetActive(false);
}

void DrawerShopItemView::Select()
{
    // The effect is switched on only after this call, because a subscriber may refresh the cell
    // during it, as DrawerShopView does, and ShowState switches the effect off.
    onCollectibleSelected.Invoke(_item);
    if (GameObject* fx = _particleSelect.Get()) fx->SetActive(true);
}

void DrawerShopItemView::Selected()
{
    if (GameObject* label = _selectedLabel.Get()) label->SetActive(true);
    if (UIButton* button = _selectButton.Get()) button->gameObject().SetActive(false);
}

void DrawerShopItemView::UnSelected()
{
    if (GameObject* label = _selectedLabel.Get()) label->SetActive(false);
    // A locked skin must not gain a button when the equipped skin changes.
    if (UIButton* button = _selectButton.Get()) button->gameObject().SetActive(Unlocked(_item));
}

} // namespace bc
