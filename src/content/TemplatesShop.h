#pragma once

namespace bc {

class Engine;
class GameObject;

/// The drawer shop over the menu (its two buttons left and right of the screen's lower half, shown
/// from level creation until the game starts, and the drawer panel), and the view that offers a
/// skin won from a prize wall. Both remove themselves when the drawer-shop record is off.
void BuildDrawerShop(Engine& engine);

/// The shop's canvas: DrawerShopController on its root, which is also its ParentObj.
void BuildDrawerShopCanvas(GameObject& root);
/// One cell of a drawer (a DrawerShopItemView, 290 × 440 canvas units).
void BuildDrawerShopCell(GameObject& root);
/// The skin-won view on its own canvas (BreakableSkinCollectedView).
void BuildBreakableSkinCollectedView(GameObject& root);

/// The win screen's bar towards the next skin (SkinUnlockProgress): one row of 900 × 116 canvas
/// units with the skin's picture filling in, the bar and the percentage.
void BuildSkinUnlockProgress(GameObject& root);
/// The pop-up that offers the reached skin (SkinUnlockPopUp), filling its parent; starts hidden.
void BuildSkinUnlockPopUp(GameObject& root);

} // namespace bc
