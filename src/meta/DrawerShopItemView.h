#pragma once
#include "meta/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;
class UIButton;
class UIImage;
class UIText;

/// One cell of a drawer: the skin's icon, "Unlocked" or the stars against its price ("12/25"), and
/// a select button (unlocked skins) or a selected label (the equipped one).
class DrawerShopItemView : public Component {
public:
    /// Raised by the select button with the cell's item.
    Event<const ItemPtr&> onCollectibleSelected;
    ItemPtr _item;
    Ref<UIImage> _iconImage;
    Ref<UIButton> _selectButton;
    Ref<GameObject> _selectedLabel;
    Ref<UIText> _priceText;
    /// Shown when the cell is selected.
    Ref<GameObject> _particleSelect;
    /// Shown over the icon of a locked skin (a presentation extra).
    Ref<GameObject> _lockIcon;
    int Price = 0;

    /// Shows the item at this price: its icon, the select button exactly when it is unlocked, and
    /// "Unlocked" or the cumulated stars over the price.
    void Fill(ItemPtr item, int price);
    /// The select button: raises onCollectibleSelected, then shows the selection effect.
    void Select();
    /// Redoes the button and the text with the remembered price; hides the effect.
    void Refresh();
    /// The equipped cell: the label shows, the button hides.
    void Selected();
    /// Not equipped: no label; the button shows exactly when the item is unlocked.
    void UnSelected();

protected:
    void Awake() override;

private:
    void ShowState();
    Connection m_click;
};

} // namespace bc
