/*
 * Shows and closes the offer by switching its own object on and off. Show keeps the item that
 * EquipItem later hands to the shop.
 */
#include "meta/SkinUnlockPopUp.h"

#include "meta/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"

namespace bc {

void SkinUnlockPopUp::Awake()
{
    if (UIButton* button = _equipButton.Get()) m_equip = button->onClick.Subscribe([this] { EquipItem(); });
    if (UIButton* button = _laterButton.Get()) m_later = button->onClick.Subscribe([this] { Later(); });
}

void SkinUnlockPopUp::Show(ItemPtr nextUnlock)
{
    gameObject().SetActive(true);
    _item = std::move(nextUnlock);
    // A null item still opens the pop-up, with the previous icon left in place.
    if (UIImage* image = _unlockedItem.Get(); image && _item) image->SetSprite(_item->Icon);
}

void SkinUnlockPopUp::EquipItem()
{
    ShopManager* shop = ShopManager::Instance();
    // The lock is checked at the press, because SelectItem does not check it.
    if (shop && _item && shop->IsUnlocked(*_item)) shop->SelectItem(*_item);
    gameObject().SetActive(false);
}

void SkinUnlockPopUp::Later()
{
    gameObject().SetActive(false);
}

bool SkinUnlockPopUp::IsShown() const
{
    return gameObject().activeInHierarchy();
}

} // namespace bc
