/*
 * Builds the canvas shown during a level: the top band, the feedback under it, the fever gauge and
 * the layer for flying coins. Element makes the positioned rectangles, Filling stretches one over
 * its parent, and Picture, Pill and Label dress them. The builders store the parts a view works
 * with in that view's fields. Pictures and texts made by these helpers let touches through, so an
 * element that should react needs an image of its own, as the replay button has.
 */
#include "content/InGameTemplate.h"

#include "content/FeverTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/AnimGrabCoinView.h"
#include "views/BannerAnimation.h"
#include "views/FeverEndingView.h"
#include "views/InGameView.h"
#include "views/LevelBanner.h"
#include "views/Translator.h"

namespace bc {

namespace {

// Laid out in canvas units. The canvas matches width and height halfway, so the band stays
// about as tall as a 9:16 phone's 1080×1920 at 3:4 and 9:21 too, and three blocks fit across.
constexpr Color kPanel = Color::Hex(0x0E1628, 0.6f);
constexpr Color kGaugeBack = Color::Hex(0x0A101E, 0.85f);
constexpr Color kGaugeFill = Color::Hex(0x5EE07A);
constexpr Color kStarEmpty = Color::Hex(0x8A94A8);
constexpr Color kStarCollected = Color::Hex(0xFFD23F);
constexpr Color kGold = Color::Hex(0xFFE066);
constexpr Color kBanner = Color::Hex(0x7A4DFF);
constexpr Color kIcon = Color::Hex(0x1B2A41);
constexpr Color kFeverTitle = Color::Hex(0xFFB61E);
// Gap to the left or right screen edge. Elements anchored on the right use it negated, as
// positions grow to the right.
constexpr float kMargin = 24;

// One anchor point serves for both corners, so size is the plain width and height. The pivot is
// the point of the element that lands at position, measured from the anchor: with both at {1, 1},
// a position of {-24, -26} puts the top right corner 24 left of and 26 below the parent's.
UIRect& Element(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = Layers::UI;
    auto& r = o.AddComponent<UIRect>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

/// Fills its parent, less `inset` on every side.
UIRect& Filling(GameObject& parent, const char* name, float inset = 0)
{
    // The negative size only makes sense with the stretched anchors set on the next line, where it
    // is taken off the parent's: an inset of 14 in the 210×88 coins pill leaves 182×60.
    UIRect& r = Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {-2 * inset, -2 * inset});
    r.SetAnchors({0, 0}, {1, 1});
    return r;
}

/// A picture that lets touches through.
UIImage& Picture(UIRect& r, Sprite sprite, Color color)
{
    auto& image = r.gameObject().AddComponent<UIImage>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

// A radius of half the height gives fully round ends, as with 44 on the coins pill, which is 88
// high.
UIImage& Pill(UIRect& r, Color color, float radius)
{
    Sprite s = Sprite::Of(SpriteShape::RoundedRect);
    s.cornerRadius = radius;
    return Picture(r, s, color);
}

/// A bold text that lets touches through.
UIText& Label(UIRect& r, float size, Color color)
{
    auto& text = r.gameObject().AddComponent<UIText>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetFontStyle(FontStyle::Bold);
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.wordWrapping = false;
    text.raycastTarget = false;
    return text;
}

// The group covers the element with all its children, so the view can treat a block such as the
// coins pill and its text as one.
CanvasGroup& GiveWayGroup(UIRect& r)
{
    return r.gameObject().AddComponent<CanvasGroup>();
}

void BuildFlyingCoin(GameObject& root)
{
    root.name = "FlyingCoin";
    root.layer = Layers::UI;
    auto& rect = root.AddComponent<UIRect>();
    rect.SetSizeDelta({50, 50});
    UIRect& n2 = Element(root, "N2", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50});
    UIRect& image = Element(n2.gameObject(), "Image", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50});
    Picture(image, Sprite::Of(SpriteShape::Coin, "coin"), Color::Hex(0xFFCC00));
    // A coin is built switched off, so whoever builds one must activate it before it shows.
    root.SetActive(false);
}

void BuildTopBand(InGameView& view, GameObject& root)
{
    // Replay: top left, the only element that takes a touch.
    UIRect& replay = Element(root, "ReplayButton", {0, 1}, {0, 1}, {kMargin, -20}, {104, 104});
    // Made by hand instead of with Picture, which would turn touches off; the icon on top lets
    // them through to this disc.
    auto& disc = replay.gameObject().AddComponent<UIImage>();
    disc.SetShape(SpriteShape::Circle);
    disc.SetColor(Color::White().WithAlpha(0.92f));
    replay.gameObject().AddComponent<UIButton>();
    UIRect& icon = Element(replay.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {70, 70});
    Picture(icon, Sprite::Of(SpriteShape::Replay), kIcon);
    view.m_ButtonReplay = replay.gameObject();

    // Coins: top right.
    UIRect& coins = Element(root, "Coins", {1, 1}, {1, 1}, {-kMargin, -26}, {210, 88});
    Pill(coins, kPanel, 44);
    UIRect& coinText = Filling(coins.gameObject(), "Text", 14);
    view.m_TextCoins = Label(coinText, 54, Color::White());
    // The coins pill ends 26 + 88 = 114 below the top edge, so this text starts 10 units under it.
    UIRect& addScore = Element(root, "AddScore", {1, 1}, {1, 1}, {-kMargin, -124}, {210, 70});
    view.m_TextAddscore = Label(addScore, 48, kGold);

    // Level title, with the score and the gauge under it: top centre.
    UIRect& goal = Element(root, "LevelGoal", {0.5f, 1}, {0.5f, 1}, {0, -14}, {440, 140});
    Pill(goal, kPanel, 36);
    UIRect& title = Element(goal.gameObject(), "TextLevel", {0.5f, 1}, {0.5f, 1}, {0, -8}, {410, 64});
    view.m_TextLevel1 = Label(title, 54, Color::White());
    UIRect& score = Element(goal.gameObject(), "TextScore", {0, 0}, {0, 0}, {10, 12}, {118, 56});
    view.m_TextScore = Label(score, 46, Color::White());
    // Starts 10 units right of the score, which ends at 10 + 118 = 128, and is centred on the same
    // height: 26 + 14 = 12 + 28 = 40. It ends at 138 + 262 = 400, so a star of 64 centred on that
    // end reaches 432 and stays within the panel's 440.
    UIRect& gauge = Element(goal.gameObject(), "Jauge", {0, 0}, {0, 0}, {138, 26}, {262, 28});
    Pill(gauge, kGaugeBack, 14);
    // The radius is the gauge's 14 less the inset of 4, which keeps the border equally thick
    // around the corners.
    UIImage& fill = Pill(Filling(gauge.gameObject(), "Remplissage", 4), kGaugeFill, 10);
    fill.SetFillMethod(ImageFillMethod::Horizontal);
    fill.SetFillAmount(0);
    view.m_JaugeRemplissage = fill;
    for (size_t i = 0; i < view.m_ImageStar.size(); ++i) {
        // Placed along the gauge at their goals when the view is shown.
        UIRect& star = Element(gauge.gameObject(), "Star", {1, 0.5f}, {0.5f, 0.5f}, {}, {64, 64});
        view.m_ImageStar[i] = Picture(star, Sprite::Of(SpriteShape::Star, "StarEmpty"), kStarEmpty);
    }
    view.m_ColorStarCollected = kStarCollected;
    // Only the three panels of the band are in the list; the added score beside them is not.
    view.m_GiveWayGroups = {Ref<CanvasGroup>(GiveWayGroup(replay)), Ref<CanvasGroup>(GiveWayGroup(goal)),
                            Ref<CanvasGroup>(GiveWayGroup(coins))};
}

void BuildFeedback(InGameView& view, GameObject& root)
{
    // The goal panel ends 14 + 140 = 154 below the top edge, which leaves a gap of 16.
    UIRect& mult = Element(root, "TextMult", {0.5f, 1}, {0.5f, 1}, {0, -170}, {460, 72});
    view.m_TextMult = Label(mult, 54, Color::White());

    UIRect& congrats = Element(root, "Congrats", {0.5f, 1}, {0.5f, 0.5f}, {0, -540}, {620, 150});
    Pill(congrats, kPanel, 60);
    view.m_CongratsObject = congrats.gameObject();
    view.m_CongratsText = Label(Filling(congrats.gameObject(), "Text", 16), 96, kGold);

    UIRect& banner = Element(root, "LevelBanner", {0.5f, 1}, {0.5f, 0.5f}, {0, -400}, {760, 150});
    // The alpha of 0 hides the ribbon and title too, so the banner stays unseen until its group's
    // alpha is raised. Fading belongs to this outer object, while BannerAnimation sits on the
    // ribbon inside it.
    banner.gameObject().AddComponent<CanvasGroup>().SetAlpha(0);
    auto& levelBanner = banner.gameObject().AddComponent<LevelBanner>();
    UIRect& ribbon = Filling(banner.gameObject(), "Ribbon");
    ribbon.gameObject().AddComponent<BannerAnimation>();
    levelBanner.m_Image = Pill(ribbon, kBanner, 40);
    levelBanner.m_Title = Label(Filling(ribbon.gameObject(), "Title", 16), 80, Color::White());
    view.m_LevelBanner = levelBanner;

    // The speed-up button: bottom right, clear of the buckets.
    BuildSpeedUpButton(
        Element(root, "SpeedUpButtonHolder", {1, 0}, {1, 0}, {-kMargin, 260}, {170, 170}).gameObject());
}

void BuildFeverGauge(GameObject& parent)
{
    // A tall gauge over the right-hand wall, out of the way of the balls.
    UIRect& rect = Filling(parent, "FeverEndingView");
    auto& fever = rect.gameObject().AddComponent<FeverEndingView>();
    // Against the right edge at mid-height. The radius of 23 is half its width; the fill inside is
    // 46 - 12 = 34 wide, so its 17 is half as well.
    UIRect& node = Element(rect.gameObject(), "Jauge", {1, 0.5f}, {1, 0.5f}, {-18, 0}, {46, 560});
    Pill(node, kGaugeBack, 23);
    UIImage& fill = Pill(Filling(node.gameObject(), "Fill", 6), Color::White(), 17);
    fill.SetFillMethod(ImageFillMethod::Vertical);
    fill.SetFillAmount(0);
    // Its name on top, so the player knows what fills.
    UIRect& name = Element(node.gameObject(), "Title", {1, 1}, {1, 0}, {12, 10}, {170, 54});
    UIText& title = Label(name, 40, kFeverTitle);
    title.SetAlignment(TextAlignment::MiddleRight);
    title.bestFit = true;
    name.gameObject().AddComponent<Translator>().key = "InGame.Fever";
    fever.m_JaugeTransform = node.gameObject();
    fever.m_SpriteJauge = fill;
    fever.m_FillMax = 1.0f;
    fever.m_JaugeColor.keys = {
        {0, Color::Hex(0x4FC3F7)}, {0.5f, Color::Hex(0xFFD23F)}, {1, Color::Hex(0xFF5252)}};
}

} // namespace

void BuildInGameInterface(GameObject& root)
{
    root.name = "InGameInterface";
    root.layer = Layers::UI;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = 10; // over the level, under the result screens and pop-ups

    // The fever gauge and the coin layer are made beside this view, not inside it, so they do not
    // depend on InGameView's object being active.
    UIRect& viewRect = Filling(root, "InGameView");
    auto& view = viewRect.gameObject().AddComponent<InGameView>();
    BuildTopBand(view, viewRect.gameObject());
    BuildFeedback(view, viewRect.gameObject());

    BuildFeverGauge(root);

    UIRect& flights = Filling(root, "AnimGrabCoinView");
    // The builder is passed as a function, so no coin exists until it is called.
    flights.gameObject().AddComponent<AnimGrabCoinView>().m_SpriteObject = BuildFlyingCoin;
}

} // namespace bc
