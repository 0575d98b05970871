#pragma once
#include "meta/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "views/View.h"

namespace bc {

class CanvasGroup;
class DrawerShopView;
class GameObject;
class ShopManager;
class UIButton;
class UIImage;
class UIText;

/// The drawer shop: two menu buttons open a drawer of ball skins or of cup skins, where an unlocked
/// skin can be equipped. It also unlocks skins: whenever a star is collected, every skin whose price
/// the cumulated stars have reached is unlocked, and a badge lights on the matching button. Exists
/// only while the drawer-shop record is enabled; otherwise it removes itself at creation.
class DrawerShopController : public View<> {
public:
    /// Not read.
    Ref<ShopManager> _shop;
    /// Template of a cell (a DrawerShopItemView).
    Template m_itemPrefab;
    /// The shop's root, destroyed when the shop is disabled.
    Ref<GameObject> ParentObj;
    /// Opacity and touches of the drawer panel.
    Ref<CanvasGroup> _canvasGroup;
    /// The menu buttons that open the drawers.
    Ref<UIButton> CupButton;
    Ref<UIButton> BallButton;
    /// Badges on those buttons.
    Ref<GameObject> CupNotification;
    Ref<GameObject> BallNotification;
    Ref<DrawerShopView> m_ballView;
    Ref<DrawerShopView> m_bucketView;
    Ref<UIText> _titleText;
    /// Real time of the last opening (not read).
    double openedTime = 0;
    /// Presentation extras: the panel's close controls, and the equipped skins shown on the buttons.
    Ref<UIButton> _closeButton;
    Ref<UIButton> _backdropButton;
    Ref<UIImage> _ballButtonIcon;
    Ref<UIImage> _cupButtonIcon;

    void ShowBalls();
    void ShowBuckets();
    void CloseAll();
    void OnShow();
    void OnHide() {}
    /// Both drawers active or not; the panel opaque, interactive and blocking touches, or none of it.
    void SetVisibility(bool show);
    /// Fills both drawers, then CheckForUnlocks.
    void Initialize();
    /// Unlocks every skin whose price the cumulated stars reach (nothing is spent), lights the
    /// badge of its category when that is new, and refreshes both drawers.
    void CheckForUnlocks();
    void StarCollected() { CheckForUnlocks(); }
    /// Equips an unlocked skin and reports "skin_select"; a locked one is ignored.
    void OnCollectibleSelect(const ItemPtr& collectible);

    /// The panel is shown.
    [[nodiscard]] bool IsOpen() const;

protected:
    void Awake() override;

private:
    void ShowDrawer(bool balls);
    void ShowButtons(bool show);
    void ShowEquippedOnButtons();
    ConnectionList m_connections;
    bool m_disabled = false;
};

} // namespace bc
