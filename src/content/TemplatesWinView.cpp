/*
 * Builds the win screen as one tree and connects it to the WinView on its root. Two layouts share
 * the screen: the normal block is made here and BuildWinLeaderboardLayout adds the other, while
 * the totals, skin bar, buttons, star layer and pop-up hang on the root, outside both blocks.
 * Order counts twice, because later children lie over earlier ones and because the star layer is
 * handed to a board that must already exist. Parts that show only at times are built complete and
 * then switched off.
 */
#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "content/TemplatesShop.h"
#include "meta/LeaderBoard.h"
#include "meta/SkinUnlockPopUp.h"
#include "meta/SkinUnlockProgress.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/WinView.h"

namespace bc {

using namespace ScreenParts;

namespace {

/// A dark pill at the top of the screen with a star and a number: the star total.
UIText& TotalPill(GameObject& parent, const char* name, Vec2 anchor, Vec2 position)
{
    UIRect& pill = Box(parent, name, anchor, position, {330, 116});
    Image(pill, SpriteShape::RoundedRect, Palette::Pill, false, 58);
    UIRect& picture = Box(pill.gameObject(), "Icon", {0, 0.5f}, {64, 0}, {92, 92});
    Image(picture, SpriteShape::Star, Palette::Star);
    // Stretched over the pill, then made 140 narrower and shifted 50 to the right: of the 330
    // units it takes 120 to 310, clear of the star, which ends at 110.
    UIRect& number = Element(pill.gameObject(), "Value", {0, 0}, {1, 1}, {50, 0}, {-140, -10});
    return Text(number, 64, Color::White());
}

} // namespace

// Serves as the prefab in m_TravellingStar. Unlike the board's rows it is left active, so a
// created star needs no activation.
void BuildTravellingStar(GameObject& root)
{
    root.layer = Layers::UI;
    auto& rect = root.AddComponent<UIRect>();
    rect.SetSizeDelta({110, 110});
    UIRect& bend = Element(root, "N2", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    UIRect& picture = Element(bend.gameObject(), "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {110, 110});
    Image(picture, SpriteShape::Star, Palette::Star);
}

void BuildWinView(GameObject& root)
{
    ScreenRoot(root, Order::ResultScreens);
    auto& view = root.AddComponent<WinView>();

    UIRect& fond = Element(root, "Fond", {0, 0}, {1, 1});
    view.m_Fond = Image(fond, SpriteShape::Rect, Palette::Dim, true); // takes every touch

    view.m_TextStars = TotalPill(root, "StarTotal", {0, 1}, {215, -110});
    // The coin amount ends with the coin itself (the money symbol).
    UIRect& coins = Box(root, "CoinTotal", {1, 1}, {-215, -110}, {330, 116});
    Image(coins, SpriteShape::RoundedRect, Palette::Pill, false, 58);
    view.m_CoinSprite = coins.gameObject();
    UIRect& coinText = Element(coins.gameObject(), "Value", {0, 0}, {1, 1}, {}, {-50, -10});
    view.m_TextCoins = Text(coinText, 64, Color::White());

    // The menu block: ribbon, panel, level, stars, score.
    UIRect& block = Box(root, "N1", {0.5f, 0.5f}, {0, 150}, {960, 1040});
    view.N1 = block.gameObject();
    // The counterpart of m_MenuLeaderboardElements, for what belongs to this layout alone. This
    // block stays active here, while the leaderboard's starts hidden.
    view.m_MenuNormalElements.push_back(block.gameObject());
    UIRect& panel = Box(block.gameObject(), "Panel", {0.5f, 0.5f}, {0, -40}, {900, 900});
    Image(panel, SpriteShape::RoundedRect, Palette::Panel, false, 64);
    UIRect& ribbonBase = Box(block.gameObject(), "RibbonBase", {0.5f, 0.5f}, {0, 392}, {820, 150});
    Image(ribbonBase, SpriteShape::RoundedRect, Palette::GoldDark, false, 48);
    UIRect& ribbon = Box(block.gameObject(), "Ribbon", {0.5f, 0.5f}, {0, 404}, {820, 150});
    Image(ribbon, SpriteShape::RoundedRect, Palette::Gold, false, 48);
    ShadowedLabel(ribbon.gameObject(), "Title", {0.5f, 0.5f}, {0, 0}, {760, 120}, "Win.Title", 78,
                  Color::White());

    UIRect& level = Box(panel.gameObject(), "Level", {0.5f, 1}, {0, -150}, {800, 100});
    view.m_TextLevel = Text(level, 64, Palette::SoftInk);

    // Three stars, the middle one larger and higher; grey until won.
    const Vec2 starAt[3] = {{-255, 95}, {0, 130}, {255, 95}};
    const float starSize[3] = {200, 260, 200};
    for (int i = 0; i < 3; ++i) {
        UIRect& star = Box(panel.gameObject(), "Star", {0.5f, 0.5f}, starAt[i], {starSize[i], starSize[i]});
        view.m_Stars[size_t(i)] = Image(star, SpriteShape::Star, Palette::StarEmpty);
    }
    // The look of a won star goes to the view as a sprite and a colour, because the stars
    // themselves are built in the empty colour.
    view.m_SpriteStarCompleted = Sprite::Of(SpriteShape::Star, "StarCompleted");
    view.m_ColorstarCompleted = Palette::Star;

    UIRect& scoreLabel = Box(panel.gameObject(), "ScoreLabel", {0.5f, 0.5f}, {0, -60}, {600, 70});
    Label(scoreLabel, "Win.Score", 50, Palette::SoftInk, TextAlignment::MiddleCenter, FontStyle::Normal);
    UIRect& score = Box(panel.gameObject(), "Score", {0.5f, 0.5f}, {0, -165}, {700, 150});
    view.m_TextScore = Text(score, 140, Palette::Ink);

    UIRect& line = Box(panel.gameObject(), "Line", {0.5f, 0.5f}, {0, -268}, {640, 6});
    Image(line, SpriteShape::Rect, Palette::PanelLine);
    UIRect& bestLabel = Box(panel.gameObject(), "BestLabel", {0.5f, 0.5f}, {-110, -345}, {300, 80});
    Label(bestLabel, "Win.BestScore", 50, Palette::SoftInk, TextAlignment::MiddleRight, FontStyle::Normal);
    // Label and value are aligned towards each other: the label ends at x = 40 and the number
    // starts at 70, so the gap stays 30 however many digits there are.
    UIRect& best = Box(panel.gameObject(), "BestScore", {0.5f, 0.5f}, {180, -345}, {220, 80});
    view.m_TextBestScore = Text(best, 60, Palette::Ink, TextAlignment::MiddleLeft);

    // The new-best badge: a tilted tag beside the score.
    UIRect& badge = Box(panel.gameObject(), "NewBest", {0.5f, 0.5f}, {290, -110}, {320, 96});
    badge.gameObject().transform().SetLocalRotation(12);
    Image(badge, SpriteShape::RoundedRect, Palette::Pink, false, 48);
    UIRect& badgeText = Element(badge.gameObject(), "Text", {0, 0}, {1, 1}, {}, {-30, -16});
    Label(badgeText, "Win.NewBestScore", 44, Color::White()).wordWrapping = false;
    view.m_AffichageBestScore = badge.gameObject();
    badge.gameObject().SetActive(false);

    // The new-world notice over the ribbon, hidden until a new world opens.
    UIRect& world = Box(block.gameObject(), "NewWorld", {0.5f, 0.5f}, {0, 560}, {760, 110});
    Image(world, SpriteShape::RoundedRect, Palette::Blue, false, 55);
    UIRect& worldText = Element(world.gameObject(), "Text", {0, 0}, {1, 1}, {}, {-40, -16});
    Label(worldText, "Win.NewWorld", 52, Color::White());
    view.m_NewWorldObject = world.gameObject();
    world.gameObject().SetActive(false);

    BuildWinLeaderboardLayout(view, root);

    // The skin progress: under the panel in the normal layout, moved by the leaderboard layout.
    GameObject& progress = root.engine().CreateObject("SkinUnlockProgress", &root);
    BuildSkinUnlockProgress(progress);
    view.m_UnlockProgress = progress.GetComponent<SkinUnlockProgress>();
    view.m_UnlockProgressPosition = {0, -420};
    // It fills once the first won star has landed on the total.
    view.m_UnlockProgress->m_StartDelay = WinView::kStarsDelay + WinView::kStarFlight;
    progress.SetActive(false);

    // The buttons under the panel; the offer and continue share a place, never shown together.
    GameObject& rv = RaisedButton(root, "ButtonRV", {0.5f, 0.5f}, {0, -600}, {760, 200}, "Win.TripleStars",
                                  Palette::Green, Palette::GreenDark);
    // The parts are found by name: if RaisedButton stopped calling them Face and Label, the play
    // sign or the room made for it would vanish without an error.
    if (GameObject* face = rv.FindChild("Face")) {
        // A play sign on the left: the reward is a video.
        UIRect& sign = Box(*face, "Video", {0, 0.5f}, {95, 0}, {116, 116});
        Image(sign, SpriteShape::Circle, Color::White().WithAlpha(0.25f));
        UIRect& play = Box(sign.gameObject(), "Play", {0.5f, 0.5f}, {6, 0}, {56, 56});
        Image(play, SpriteShape::Triangle, Color::White());
        if (GameObject* label = face->FindChild("Label"))
            if (auto* r = label->GetComponent<UIRect>()) {
                // The label stretches with the face, so this takes 200 units off its width and
                // moves it 60 to the right. It then starts 160 from the left, 7 after the sign (95
                // + 58 = 153), and ends 40 before the right edge, whatever the face's width.
                r->SetAnchoredPosition({60, 0});
                r->SetSizeDelta({-200, -20});
            }
    }
    view.m_ButtonRV = rv;
    view.m_ButtonContinue = RaisedButton(root, "ButtonContinue", {0.5f, 0.5f}, {0, -600}, {680, 200},
                                         "Generic.Continue", Palette::Blue, Palette::BlueDark);
    UIRect& noThanks = Box(root, "ButtonNoThanks", {0.5f, 0.5f}, {0, -780}, {480, 110});
    // Clear but touchable: it gives the bare text a press area of 480 × 110.
    Image(noThanks, SpriteShape::Rect, Color::Clear(), true);
    noThanks.gameObject().AddComponent<UIButton>();
    UIRect& noThanksText = Element(noThanks.gameObject(), "Label", {0, 0}, {1, 1});
    Label(noThanksText, "Generic.NoThanks", 52, Color::White().WithAlpha(0.75f), TextAlignment::MiddleCenter,
          FontStyle::Normal);
    view.m_ButtonNoThanks = noThanks.gameObject();
    // The list holds copies of the references, but they point at the same three objects, so the
    // real buttons are hidden.
    for (const Ref<GameObject>& button : {view.m_ButtonRV, view.m_ButtonContinue, view.m_ButtonNoThanks})
        button->SetActive(false);

    // Last, so the stars fly over everything.
    UIRect& layer = Element(root, "TravellingStars", {0, 0}, {1, 1});
    view.m_TravellingStarParent = layer.gameObject();
    view.m_TravellingStar = BuildTravellingStar;
    // The argument true includes inactive objects, which is needed because the leaderboard block
    // is already hidden. Without it the board would not be found and its ball pictures would get
    // no parent. The layout must therefore be built before this step.
    if (auto* board = root.GetComponentInChildren<LeaderBoard>(true))
        board->m_BallPictoParent = layer.gameObject();

    // Over everything, the stars included: the skin the bar has just reached.
    GameObject& popUp = root.engine().CreateObject("SkinUnlockPopUp", &root);
    // The builder leaves the pop-up inactive, so its component is read from the object itself and
    // not searched for from the root.
    BuildSkinUnlockPopUp(popUp);
    view.m_UnlockPopUp = popUp.GetComponent<SkinUnlockPopUp>();
}

} // namespace bc
