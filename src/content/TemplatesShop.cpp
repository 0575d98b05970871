/*
 * Builds the skin shop's interface in code: a canvas with two menu buttons and a sheet of two
 * drawers, the cells that fill them, the skin-won view, and the win screen's progress row and
 * pop-up. Small helpers create an object, place it and add a component; the Build functions stack
 * these and store references in the component on the root, which drives the screen afterwards.
 * BuildDrawerShop instantiates the shop, while cells are made later from the function kept in
 * m_itemPrefab. Creation order matters, since later siblings lie over earlier ones.
 */
#include "content/TemplatesShop.h"

#include "core/RemoteConfigLoader.h"
#include "meta/BreakableSkinCollectedView.h"
#include "meta/DrawerShopController.h"
#include "meta/DrawerShopItemView.h"
#include "meta/DrawerShopView.h"
#include "meta/SkinUnlockPopUp.h"
#include "meta/SkinUnlockProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/Translator.h"

#include <string>

namespace bc {

namespace {

// Over the menu and the game's own screens, under the flight-mode pop-up and the SDK's.
constexpr int kShopOrder = 120;
constexpr int kSkinCollectedOrder = 130;
// Distance between cell centres in a drawer.
constexpr float kCellPitch = 310;

namespace Look {
constexpr Color Sheet = Color::Hex(0x1B2A41);
constexpr Color Card = Color::Hex(0x2C4068);
constexpr Color CardEdge = Color::Hex(0x3D5689);
constexpr Color Button = Color::Hex(0x3FCF8E);
constexpr Color Selected = Color::Hex(0xFFD23F);
constexpr Color Badge = Color::Hex(0xFF3D5A);
constexpr Color Star = Color::Hex(0xFFD23F);
constexpr Color Text = Color::Hex(0xFFFFFF);
constexpr Color DarkText = Color::Hex(0x1B2A41);
constexpr Color Dim = Color::Hex(0x000000, 0.6f);
} // namespace Look

/// An interface element: anchored at `anchor` of its parent, its centre `pos` from there.
GameObject& Element(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = Layers::UI;
    auto& r = o.AddComponent<UIRect>();
    // Both anchors are the same point, so the size delta is the element's real size, and a resized
    // parent moves it without stretching it. Anchor {0.5, 1} with pos {0, -84} puts the centre 84
    // units under the middle of the parent's top edge.
    r.SetAnchors(anchor, anchor);
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return o;
}

/// An element filling its parent.
GameObject& Filling(GameObject& parent, const char* name)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = Layers::UI;
    o.AddComponent<UIRect>().Stretch();
    return o;
}

// Touches are on by default, so decorative images pass false to let them through. The corner
// radius comes before the touch flag here, the reverse of the Image calls in the win screen's
// builders: a bool given fourth would silently become a radius of 0 or 1 and leave touches on.
UIImage& Image(GameObject& o, SpriteShape shape, Color color, float corner = 24, bool hits = true)
{
    auto& image = o.AddComponent<UIImage>();
    Sprite sprite = Sprite::Of(shape);
    sprite.cornerRadius = corner;
    image.SetSprite(sprite);
    image.SetColor(color);
    image.raycastTarget = hits;
    return image;
}

/// A text; with a key, translated into the player's language (the English stays without texts).
UIText& Label(GameObject& o, std::string english, float size, Color color, const char* key = nullptr,
              FontStyle style = FontStyle::Normal)
{
    auto& text = o.AddComponent<UIText>();
    text.SetText(std::move(english));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetFontStyle(style);
    text.raycastTarget = false;
    // Without a key no Translator is attached, which suits texts that change at run time, such as
    // the price or the percentage.
    if (key) o.AddComponent<Translator>().key = key;
    return text;
}

/// A rounded button with a translated label.
UIButton& TextButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     std::string english, const char* key, Color textColor = Look::Text)
{
    GameObject& o = Element(parent, name, anchor, pos, size);
    // Half the height as radius rounds the ends fully, and the label's font size is half the
    // height too: a button of 224 × 86 gets 43 for both.
    Image(o, SpriteShape::RoundedRect, color, size.y * 0.5f);
    GameObject& label = Filling(o, "Label");
    Label(label, std::move(english), size.y * 0.5f, textColor, key, FontStyle::Bold);
    return o.AddComponent<UIButton>();
}

/// A red badge with "!" at the top right of its parent.
GameObject& Badge(GameObject& parent)
{
    // The centre lies 18 units in from the top and right edges and half the size is 36, so the
    // disc sticks out 18 units past both.
    GameObject& badge = Element(parent, "Notification", {1, 1}, {-18, -18}, {72, 72});
    Image(badge, SpriteShape::Circle, Look::Badge, 24, false);
    Label(Filling(badge, "Mark"), "!", 56, Look::Text, nullptr, FontStyle::Bold);
    return badge;
}

/// A menu button opening a drawer: the equipped skin over its category's name.
UIButton& MenuButton(GameObject& root, const char* name, Vec2 anchor, Vec2 pos, const char* english,
                     const char* key, Ref<UIImage>& icon, Ref<GameObject>& badge)
{
    GameObject& o = Element(root, name, anchor, pos, {240, 280});
    Image(o, SpriteShape::RoundedRect, Color::White().WithAlpha(0.92f), 56);
    GameObject& picture = Element(o, "Icon", {0.5f, 1}, {0, -110}, {170, 170});
    icon = Ref<UIImage>(&Image(picture, SpriteShape::Circle, Color::White(), 24, false));
    GameObject& label = Element(o, "Label", {0.5f, 0}, {0, 46}, {220, 64});
    Label(label, english, 44, Look::DarkText, key, FontStyle::Bold);
    badge = Ref<GameObject>(Badge(o));
    return o.AddComponent<UIButton>();
}

/// One drawer: the equipped skin large, the list of cells between two arrows.
DrawerShopView& Drawer(GameObject& sheet, const char* name)
{
    GameObject& o = Filling(sheet, name);
    auto& view = o.AddComponent<DrawerShopView>();
    GameObject& halo = Element(o, "Halo", {0.5f, 1}, {0, -330}, {380, 380});
    Image(halo, SpriteShape::Circle, Color::White().WithAlpha(0.07f), 24, false);
    GameObject& equipped = Element(o, "Equipped", {0.5f, 1}, {0, -330}, {300, 300});
    view._currentSelectedItem =
        Ref<UIImage>(&Image(equipped, SpriteShape::Circle, Color::White(), 24, false));

    GameObject& list = Element(o, "List", {0.5f, 0}, {0, 330}, {930, 470});
    Image(list, SpriteShape::Rect, Color::Clear()); // takes the drags between cells
    auto& scroll = list.AddComponent<ScrollList>();
    // The scroll step has to equal the distance between cells, 290 units of cell plus a gap of 20.
    // The list, 930 wide, then has room for exactly three cells.
    scroll.cellWidth = kCellPitch;
    GameObject& content = Element(list, "Content", {0.5f, 0.5f}, {}, {kCellPitch, 470});
    scroll.content = Ref<GameObject>(content);
    view.Content = Ref<GameObject>(content);
    view._magneticScrollView = Ref<ScrollList>(&scroll);

    // The sign picks what differs between the two arrows: -1 gives the left edge, x = 52, the left
    // glyph and _previousButton, and 1 gives the mirror image and _nextButton. The height of 330
    // is that of the list's centre.
    for (int side : {-1, 1}) {
        GameObject& arrow = Element(o, side < 0 ? "Previous" : "Next", {side < 0 ? 0.0f : 1.0f, 0},
                                    {side < 0 ? 52.0f : -52.0f, 330}, {84, 120});
        // The clear image is the touch area; the visible glyph ignores touches. It spans 10 to 94
        // units from the sheet's side, while the list starts at 75, so the arrow has to be made
        // after the list to lie on top there.
        Image(arrow, SpriteShape::Rect, Color::Clear());
        GameObject& glyph = Filling(arrow, "Glyph");
        Image(glyph, side < 0 ? SpriteShape::ArrowLeft : SpriteShape::ArrowRight,
              Color::White().WithAlpha(0.8f), 24, false);
        (side < 0 ? view._previousButton : view._nextButton) = Ref<UIButton>(&arrow.AddComponent<UIButton>());
    }
    return view;
}

} // namespace

// Serves as a prefab: the canvas hands this function to the controller, so it must leave a cell
// complete, with the view's references set. Children are stacked from the back: selection frame,
// card, picture, lock, price, then the button and the label that replaces it.
void BuildDrawerShopCell(GameObject& root)
{
    root.name = "DrawerShopItem";
    root.layer = Layers::UI;
    auto& rect = root.AddComponent<UIRect>();
    rect.SetSizeDelta({290, 440});
    auto& cell = root.AddComponent<DrawerShopItemView>();

    // 14 units larger than the card on each side and made first, so just its rim shows. At the
    // peak of the pulse the half width is 159 × 1.04 = 165.4, about where the neighbouring card
    // starts (310 - 145 = 165); a stronger pulse would run into it.
    GameObject& fx = Element(root, "SelectFx", {0.5f, 0.5f}, {}, {318, 468});
    Image(fx, SpriteShape::RoundedRect, Look::Selected, 50, false);
    auto& pulse = fx.AddComponent<TweenAnimation>();
    pulse.type = TweenAnimationType::Scale;
    pulse.endValue = {1.04f, 1.04f, 1};
    pulse.duration = 0.35f;
    pulse.ease = Ease::InOutSine;
    pulse.loops = -1;
    pulse.loopType = LoopType::Yoyo;
    pulse.timeMode = TweenTime::Real;
    cell._particleSelect = Ref<GameObject>(fx);

    GameObject& card = Filling(root, "Card");
    Image(card, SpriteShape::RoundedRect, Look::CardEdge, 40);
    GameObject& face = Element(card, "Face", {0.5f, 0.5f}, {}, {278, 428});
    Image(face, SpriteShape::RoundedRect, Look::Card, 36, false);

    GameObject& icon = Element(root, "Icon", {0.5f, 1}, {0, -128}, {200, 200});
    cell._iconImage = Ref<UIImage>(&Image(icon, SpriteShape::Circle, Color::White(), 24, false));

    // An empty parent for the padlock and the star, so that one reference shows or hides both. The
    // star stands at the height of the price, -278, at its left end.
    GameObject& locked = Filling(root, "Locked");
    GameObject& lockBack = Element(locked, "Lock", {0.5f, 1}, {78, -196}, {74, 74});
    Image(lockBack, SpriteShape::Circle, Look::Sheet, 24, false);
    Image(Element(lockBack, "Glyph", {0.5f, 0.5f}, {0, 2}, {44, 44}), SpriteShape::Lock, Look::Text, 24,
          false);
    Image(Element(locked, "Star", {0.5f, 1}, {-110, -278}, {50, 50}), SpriteShape::Star, Look::Star, 24,
          false);
    cell._lockIcon = Ref<GameObject>(locked);

    GameObject& price = Element(root, "Price", {0.5f, 1}, {0, -278}, {270, 64});
    cell._priceText = Ref<UIText>(&Label(price, "Unlocked", 46, Look::Text, nullptr, FontStyle::Bold));

    cell._selectButton = Ref<UIButton>(
        &TextButton(root, "Select", {0.5f, 0}, {0, 68}, {224, 86}, Look::Button, "Select", "Shop.Select"));
    // Has the place and size of the Select button, so that one can stand in for the other without
    // moving anything. It starts hidden, and a new cell therefore offers the button.
    GameObject& selected = Element(root, "Selected", {0.5f, 0}, {0, 68}, {224, 86});
    Image(selected, SpriteShape::RoundedRect, Look::Sheet, 43, false);
    Label(Filling(selected, "Label"), "Selected", 40, Look::Selected, "Shop.Selected", FontStyle::Bold);
    selected.SetActive(false);
    cell._selectedLabel = Ref<GameObject>(selected);
}

void BuildDrawerShopCanvas(GameObject& root)
{
    root.name = "DrawerShop";
    root.layer = Layers::UI;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kShopOrder;
    canvas.expandToFit = true; // laid out like the main menu it sits beside, at every screen shape
    auto& shop = root.AddComponent<DrawerShopController>();
    shop.ParentObj = Ref<GameObject>(root);
    shop.m_itemPrefab = BuildDrawerShopCell;

    // Left and right of the lower half of the screen, where the main menu leaves room.
    shop.BallButton = Ref<UIButton>(&MenuButton(root, "BallButton", {0, 0}, {170, 900}, "BALLS", "Shop.Balls",
                                                shop._ballButtonIcon, shop.BallNotification));
    shop.CupButton = Ref<UIButton>(&MenuButton(root, "CupButton", {1, 0}, {-170, 900}, "CUPS", "Shop.Cups",
                                               shop._cupButtonIcon, shop.CupNotification));

    // Backdrop, sheet and drawers hang under this panel and its group, the menu buttons directly
    // on the root. Fading the group therefore leaves the buttons alone.
    GameObject& panel = Filling(root, "Panel");
    shop._canvasGroup = Ref<CanvasGroup>(&panel.AddComponent<CanvasGroup>());
    GameObject& backdrop = Filling(panel, "Backdrop");
    Image(backdrop, SpriteShape::Rect, Look::Dim);
    auto& backdropButton = backdrop.AddComponent<UIButton>();
    backdropButton.pressedScale = 1; // the whole screen: no press feedback
    shop._backdropButton = Ref<UIButton>(&backdropButton);

    GameObject& sheet = Element(panel, "Sheet", {0.5f, 0}, {0, 590}, {1080, 1180});
    // The sheet keeps its touches: a tap between its controls ends here and does not reach the
    // backdrop's button behind it.
    Image(sheet, SpriteShape::RoundedRect, Look::Sheet, 64);
    GameObject& title = Element(sheet, "Title", {0.5f, 1}, {0, -84}, {700, 110});
    shop._titleText = Ref<UIText>(&Label(title, "BALLS", 80, Look::Text, nullptr, FontStyle::Bold));
    GameObject& close = Element(sheet, "Close", {1, 1}, {-90, -84}, {110, 110});
    Image(close, SpriteShape::Circle, Color::White().WithAlpha(0.14f));
    Image(Element(close, "Glyph", {0.5f, 0.5f}, {}, {64, 64}), SpriteShape::Cross, Look::Text, 24, false);
    shop._closeButton = Ref<UIButton>(&close.AddComponent<UIButton>());

    shop.m_ballView = Ref<DrawerShopView>(&Drawer(sheet, "BallDrawer"));
    // The field's name says bucket, but it holds the drawer for the cups.
    shop.m_bucketView = Ref<DrawerShopView>(&Drawer(sheet, "CupDrawer"));
}

// The group is on the root here, unlike in the shop, so the backdrop fades together with the
// panel. The backdrop takes touches but has no button: a tap beside the panel does nothing, and
// the player answers with one of the two buttons.
void BuildBreakableSkinCollectedView(GameObject& root)
{
    root.name = "BreakableSkinCollected";
    root.layer = Layers::UI;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSkinCollectedOrder;
    canvas.expandToFit = true;
    auto& view = root.AddComponent<BreakableSkinCollectedView>();
    view._group = Ref<CanvasGroup>(&root.AddComponent<CanvasGroup>());
    Image(Filling(root, "Backdrop"), SpriteShape::Rect, Look::Dim);

    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {0, 40}, {860, 1040});
    Image(panel, SpriteShape::RoundedRect, Look::Sheet, 64);
    Label(Element(panel, "Title", {0.5f, 1}, {0, -110}, {780, 120}), "You found a skin!", 68, Look::Text,
          "Shop.SkinFound", FontStyle::Bold);
    Image(Element(panel, "Halo", {0.5f, 0.5f}, {0, 70}, {460, 460}), SpriteShape::Circle,
          Color::White().WithAlpha(0.08f), 24, false);
    GameObject& skin = Element(panel, "Skin", {0.5f, 0.5f}, {0, 70}, {340, 340});
    view._skinImages.emplace_back(&Image(skin, SpriteShape::Circle, Color::White(), 24, false));

    view._claimButton = Ref<UIButton>(&TextButton(panel, "Claim", {0.5f, 0}, {0, 210}, {560, 120},
                                                  Look::Button, "Watch a video", "Offer.WatchVideo"));
    GameObject& noThanks = Element(panel, "NoThanks", {0.5f, 0}, {0, 80}, {400, 80});
    Image(noThanks, SpriteShape::Rect, Color::Clear());
    Label(Filling(noThanks, "Label"), "No thanks", 44, Color::White().WithAlpha(0.7f), "Generic.NoThanks");
    view._noThanksButton = Ref<UIButton>(&noThanks.AddComponent<UIButton>());
}

// The setting is read once, here, so the remote configuration has to be in place before the call;
// switching it on later does not bring the skin-won view back. The shop's canvas is instantiated
// either way.
void BuildDrawerShop(Engine& engine)
{
    engine.Instantiation(BuildDrawerShopCanvas);
    // A skin won from a prize wall can only come from an enabled shop.
    if (RemoteConfigLoader::DrawerShopConfig.Enabled) engine.Instantiation(BuildBreakableSkinCollectedView);
}

// One row of fixed x ranges across 900 units: picture 18 to 118, title and track from 152, track
// up to 742, percentage 750 to 890. Widening one part means checking its neighbour. Picture, bar
// and number all show the same progress and start at zero.
void BuildSkinUnlockProgress(GameObject& root)
{
    root.name = "SkinUnlockProgress";
    root.layer = Layers::UI;
    root.AddComponent<UIRect>().SetSizeDelta({900, 116});
    auto& progress = root.AddComponent<SkinUnlockProgress>();
    Image(root, SpriteShape::RoundedRect, Color::Hex(0x0B1426, 0.5f), 58, false);
    // The skin on the left, dark until the bar fills it in from the bottom.
    GameObject& icon = Element(root, "Icon", {0, 0.5f}, {68, 0}, {100, 100});
    progress._iconImage =
        Ref<UIImage>(&Image(icon, SpriteShape::Circle, Color{0.2f, 0.23f, 0.32f, 1}, 24, false));
    GameObject& mask = Element(root, "Mask", {0, 0.5f}, {68, 0}, {100, 100});
    UIImage& fill = Image(mask, SpriteShape::Circle, Color::White(), 24, false);
    // Called a mask, but it is a second, bright picture exactly over the dark one, and its fill
    // amount decides how much of it shows. At 0.4 the lower 40% of the skin is lit.
    fill.SetFillMethod(ImageFillMethod::Vertical);
    fill.SetFillAmount(0);
    progress._maskImage = Ref<UIImage>(&fill);
    UIText& title = Label(Element(root, "Title", {0, 0.5f}, {352, 24}, {400, 52}), "Next skin", 40,
                          Look::Text, "Win.NextSkin", FontStyle::Bold);
    // The box is 400 wide around x = 352, so left-aligned text starts at 152, in line with the
    // track (447 - 295).
    title.SetAlignment(TextAlignment::MiddleLeft);
    GameObject& track = Element(root, "Track", {0, 0.5f}, {447, -26}, {590, 30});
    Image(track, SpriteShape::RoundedRect, Color::Hex(0x000000, 0.35f), 15, false);
    UIImage& bar = Image(Filling(track, "Fill"), SpriteShape::RoundedRect, Look::Selected, 15, false);
    bar.SetFillMethod(ImageFillMethod::Horizontal);
    bar.SetFillAmount(0);
    progress._barImage = Ref<UIImage>(&bar);
    GameObject& percent = Element(root, "Percent", {1, 0.5f}, {-80, 0}, {140, 76});
    progress._progressionText =
        Ref<UIText>(&Label(percent, "0%", 50, Look::Selected, nullptr, FontStyle::Bold));
}

// Has no Canvas of its own: it depends on the parent's canvas and on its place among the siblings
// to lie on top. The root is switched off last, once the references are set, and stays unseen
// until it is activated.
void BuildSkinUnlockPopUp(GameObject& root)
{
    root.name = "SkinUnlockPopUp";
    root.layer = Layers::UI;
    root.AddComponent<UIRect>().Stretch();
    auto& popUp = root.AddComponent<SkinUnlockPopUp>();
    Image(Filling(root, "Backdrop"), SpriteShape::Rect, Look::Dim);
    GameObject& panel = Element(root, "Panel", {0.5f, 0.5f}, {0, 40}, {820, 900});
    Image(panel, SpriteShape::RoundedRect, Look::Sheet, 64);
    Label(Element(panel, "Title", {0.5f, 1}, {0, -100}, {760, 110}), "New skin unlocked!", 64, Look::Text,
          "Shop.NewSkin", FontStyle::Bold);
    Image(Element(panel, "Halo", {0.5f, 0.5f}, {0, 40}, {420, 420}), SpriteShape::Circle,
          Color::White().WithAlpha(0.08f), 24, false);
    GameObject& skin = Element(panel, "Skin", {0.5f, 0.5f}, {0, 40}, {320, 320});
    popUp._unlockedItem = Ref<UIImage>(&Image(skin, SpriteShape::Circle, Color::White(), 24, false));
    popUp._equipButton = Ref<UIButton>(
        &TextButton(panel, "Equip", {0.5f, 0}, {0, 220}, {480, 120}, Look::Button, "Equip", "Shop.Equip"));
    GameObject& later = Element(panel, "Later", {0.5f, 0}, {0, 90}, {400, 90});
    Image(later, SpriteShape::Rect, Color::Clear());
    Label(Filling(later, "Label"), "No thanks", 44, Color::White().WithAlpha(0.7f), "Generic.NoThanks");
    popUp._laterButton = Ref<UIButton>(&later.AddComponent<UIButton>());
    root.SetActive(false);
}

} // namespace bc
