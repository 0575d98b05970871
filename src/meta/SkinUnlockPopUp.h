#pragma once
#include "meta/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class UIButton;
class UIImage;

/// Offers to equip the skin the win screen's bar has just reached. Its object is the pop-up.
class SkinUnlockPopUp : public Component {
public:
    Ref<UIImage> _unlockedItem;
    ItemPtr _item;
    /// Bound to EquipItem (a presentation extra).
    Ref<UIButton> _equipButton;
    /// Bound to Later: the player may keep the skin they have.
    Ref<UIButton> _laterButton;

    /// Shows the pop-up with the item's icon.
    void Show(ItemPtr nextUnlock);
    /// Equips the item if it is unlocked (the pop-up never unlocks), then closes.
    void EquipItem();
    /// Closes without equipping; the skin stays unlocked in the shop.
    void Later();
    [[nodiscard]] bool IsShown() const;

protected:
    void Awake() override;

private:
    Connection m_equip, m_later;
};

} // namespace bc
