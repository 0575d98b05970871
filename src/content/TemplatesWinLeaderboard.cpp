/*
 * Builds the win screen's second layout: ribbon, level, stars, score cards, bonus bar and
 * leaderboard panel. BuildWinLeaderboardLayout is the entry; BuildLayout creates the fixed parts
 * and stores them in the WinView's fields, and the finished block joins the view's list of
 * leaderboard elements. Rows, ball pictures and bar segments are not created here but handed over
 * as functions, which LeaderBoard and ProgressBar keep as prefabs.
 */
#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "meta/LeaderBoard.h"
#include "meta/LeaderboardPlayerSlot.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/FlexibleGridLayout.h"
#include "views/ProgressBar.h"
#include "views/ProgressBarItem.h"
#include "views/ProgressBarSlot.h"
#include "views/WinView.h"

namespace bc {

using namespace ScreenParts;

namespace {

constexpr Vec2 kRowSize{900, 88};
// Rows are 88 high, so 100 leaves a gap of 12. The board's mask is 436 high (460 - 24) and has
// room for four whole rows: 4 × 88 + 3 × 12 = 388.
constexpr float kRowPitch = 100;
constexpr Vec2 kPanelSize{960, 460};
constexpr float kPanelY = -200;
constexpr Color kTrack = Color::Hex(0xFFFFFF, 0.28f);

// Prefab for a row of the board. It ends inactive, so a created row has to be activated before it
// shows. In m_FondColorized, entry 0 is the whole row and entry 1 the rank band.
void BuildRow(GameObject& root)
{
    root.name = "LeaderboardRow";
    root.layer = Layers::UI;
    auto& rect = root.AddComponent<UIRect>();
    rect.SetSizeDelta(kRowSize);
    auto& slot = root.AddComponent<LeaderboardPlayerSlot>();
    UIRect& fond = Element(root, "Fond", {0, 0}, {1, 1});
    slot.m_FondColorized[0] = Image(fond, SpriteShape::RoundedRect, Color::White(), false, 26);
    // The lighter band holds the rank.
    UIRect& band = Element(root, "Band", {0, 0}, {0, 1}, {92, 0}, {168, -16});
    // The band is anchored to the left edge and stretched vertically, so {168, -16} means 168 wide
    // and 88 - 16 = 72 high. Centred at x = 92, it keeps 8 units to the row's left, top and
    // bottom.
    slot.m_FondColorized[1] = Image(band, SpriteShape::RoundedRect, Color::White(), false, 20);
    UIRect& rank = Element(band.gameObject(), "Rank", {0, 0}, {1, 1}, {}, {-16, -8});
    slot.m_TextRank = Text(rank, 40, Palette::Ink);
    UIRect& flag = Box(root, "Flag", {0, 0.5f}, {232, 0}, {76, 52});
    Image(flag, SpriteShape::Rect, Color::Hex(0x1B2A41, 0.35f));
    slot.m_FlagImage = flag.gameObject();
    UIRect& name = Element(root, "Name", {0, 0}, {1, 1}, {100, 0}, {-420, -12});
    // The position is set again after the pivot because it is measured to the pivot. With the
    // pivot on the left, 290 is where the name starts, 20 units after the flag ends at 270; the
    // width is 900 - 420 = 480.
    name.SetPivot({0, 0.5f});
    name.SetAnchoredPosition({290, 0});
    slot.m_TextName = Text(name, 44, Palette::Ink, TextAlignment::MiddleLeft);
    UIRect& score = Box(root, "Score", {1, 0.5f}, {-120, 0}, {210, 70});
    slot.m_TextScore = Text(score, 50, Palette::Ink, TextAlignment::MiddleRight);
    root.SetActive(false);
}

void BuildBallPicto(GameObject& root)
{
    root.name = "BallPicto";
    root.layer = Layers::UI;
    root.AddComponent<UIRect>().SetSizeDelta({46, 46});
    // A node without size between root and ball, so that each can be moved apart from the other.
    // BuildTravellingStar has the same structure.
    UIRect& bend = Element(root, "N2", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    UIRect& ball = Element(bend.gameObject(), "Ball", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {46, 46});
    Image(ball, SpriteShape::Circle, Palette::Star);
    UIRect& shine = Element(ball.gameObject(), "Shine", {0.5f, 0.5f}, {0.5f, 0.5f}, {-8, 8}, {14, 14});
    Image(shine, SpriteShape::Circle, Color::White().WithAlpha(0.8f));
}

/// A slot of the bonus bar: a dark disc, filled with a gold one.
ProgressBarSlot& BarSlot(GameObject& parent, const char* name, Vec2 anchor, bool star)
{
    UIRect& r = Box(parent, name, anchor, {}, {54, 54});
    auto& slot = r.gameObject().AddComponent<ProgressBarSlot>();
    UIRect& back = Element(r.gameObject(), "Background", {0, 0}, {1, 1});
    slot.m_SlotBackground = Image(back, star ? SpriteShape::Star : SpriteShape::Circle, kTrack);
    // 12 units smaller than the slot both ways, which leaves a rim of 6 showing the background.
    // Both images stretch with the slot, so BuildBarItem can enlarge the last one through its size
    // alone.
    UIRect& front = Element(r.gameObject(), "Foreground", {0, 0}, {1, 1}, {}, {-12, -12});
    slot.m_SlotForeground = Image(front, star ? SpriteShape::Star : SpriteShape::Circle, Palette::Star);
    return slot;
}

// One segment: a line between two slots centred on its left and right edges, so where two segments
// touch, the right slot of one falls on the left slot of the next. With end set, the component is
// a ProgressBarItemEnd and the right slot a larger star.
void BuildBarItem(GameObject& root, bool end)
{
    root.layer = Layers::UI;
    root.AddComponent<UIRect>().SetSizeDelta({140, 60});
    ProgressBarItem& item =
        end ? root.AddComponent<ProgressBarItemEnd>() : root.AddComponent<ProgressBarItem>();
    UIRect& track = Element(root, "Track", {0, 0.5f}, {1, 0.5f}, {}, {0, 16});
    Image(track, SpriteShape::RoundedRect, kTrack, false, 8);
    UIRect& line = Element(track.gameObject(), "Line", {0, 0}, {1, 1}, {}, {-6, -6});
    UIImage& fill = Image(line, SpriteShape::RoundedRect, Palette::Star, false, 5);
    fill.SetFillMethod(ImageFillMethod::Horizontal);
    fill.SetFillAmount(0);
    item.m_ProgressLine = fill;
    item.m_SlotLeft = BarSlot(root, "SlotLeft", {0, 0.5f}, false);
    ProgressBarSlot& right = BarSlot(root, "SlotRight", {1, 0.5f}, end);
    item.m_SlotRight = right;
    if (end) {
        right.gameObject().GetComponent<UIRect>()->SetSizeDelta({86, 86});
        // The cast holds because the same flag chose ProgressBarItemEnd above.
        static_cast<ProgressBarItemEnd&>(item).m_SlotStar = right.m_SlotForeground;
    }
    root.SetActive(false);
}

/// Stars won, the level's score and best, the bonus bar, the leaderboard with its climb.
GameObject& BuildLayout(WinView& view, GameObject& root)
{
    UIRect& block = Box(root, "LeaderboardLayout", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    GameObject& b = block.gameObject();

    UIRect& ribbonBase = Box(b, "RibbonBase", {0.5f, 0.5f}, {0, 688}, {820, 140});
    Image(ribbonBase, SpriteShape::RoundedRect, Palette::GoldDark, false, 48);
    UIRect& ribbon = Box(b, "Ribbon", {0.5f, 0.5f}, {0, 700}, {820, 140});
    Image(ribbon, SpriteShape::RoundedRect, Palette::Gold, false, 48);
    ShadowedLabel(ribbon.gameObject(), "Title", {0.5f, 0.5f}, {0, 0}, {760, 110}, "Win.Title", 72,
                  Color::White());
    UIRect& level = Box(b, "Level", {0.5f, 0.5f}, {0, 585}, {800, 80});
    view.m_TextLevelLeaderBoard = Text(level, 58, Color::White());

    const Vec2 starAt[3] = {{-190, 445}, {0, 470}, {190, 445}};
    const float starSize[3] = {140, 180, 140};
    for (int i = 0; i < 3; ++i) {
        UIRect& star = Box(b, "Star", {0.5f, 0.5f}, starAt[i], {starSize[i], starSize[i]});
        view.m_StarsLeaderboard[size_t(i)] = Image(star, SpriteShape::Star, Palette::StarEmpty);
    }

    // Score and best side by side on two cards.
    struct Card {
        const char* name;
        const char* key;
        float x;
        // Points at the view's own reference, so the loop can fill a different field for each
        // card. At x = ±235 and 440 wide, the cards leave 30 units between them.
        Ref<UIText>* value;
    };
    for (const Card& c : {Card{"ScoreCard", "Win.Score", -235, &view.m_TextScoreLeaderboard},
                          Card{"BestCard", "Win.BestScore", 235, &view.m_TextBestScoreLeaderBoard}}) {
        UIRect& card = Box(b, c.name, {0.5f, 0.5f}, {c.x, 285}, {440, 170});
        Image(card, SpriteShape::RoundedRect, Palette::Panel, false, 40);
        UIRect& label = Box(card.gameObject(), "Label", {0.5f, 1}, {0, -38}, {400, 56});
        Label(label, c.key, 40, Palette::SoftInk, TextAlignment::MiddleCenter, FontStyle::Normal);
        UIRect& value = Box(card.gameObject(), "Value", {0.5f, 0}, {0, 58}, {400, 96});
        *c.value = Text(value, 84, Palette::Ink);
    }

    // The skin progress (a child of the screen itself) sits between the cards and the bonus bar.
    view.m_UnlockProgressLeaderboardPosition = {0, 140};

    // The bonus bar: five segments to the next bonus level.
    UIRect& bonus = Box(b, "BonusProgress", {0.5f, 0.5f}, {0, 40}, {760, 64});
    auto& bar = bonus.gameObject().AddComponent<ProgressBar>();
    UIRect& grid = Element(bonus.gameObject(), "Grid", {0, 0}, {1, 1});
    auto& layout = grid.gameObject().AddComponent<FlexibleGridLayout>();
    layout.fitType = FlexibleGridLayout::FitType::FixedRows;
    layout.rows = 1;
    layout.fitX = layout.fitY = true;
    // The first slot is centred on the row's left end and reaches 27 units past it; a padding of
    // 40 keeps it inside the bar.
    layout.paddingLeft = layout.paddingRight = 40;
    bar.m_FlexibleGridLayout = layout;
    // A prefab takes just the object, while BuildBarItem also needs to know whether it makes the
    // last segment, so two small functions fix that answer.
    bar.m_ItemPrefab = [](GameObject& o) { BuildBarItem(o, false); };
    bar.m_ItemEndPrefab = [](GameObject& o) { BuildBarItem(o, true); };
    view.m_ProgressBar = bar;
    bonus.gameObject().SetActive(false);

    // The board: a panel whose mask hides the rows sliding past it, the player's row over them.
    UIRect& panel = Box(b, "Leaderboard", {0.5f, 0.5f}, {0, kPanelY}, kPanelSize);
    Image(panel, SpriteShape::RoundedRect, Color::Hex(0x0B1426, 0.45f), false, 40);
    auto& board = panel.gameObject().AddComponent<LeaderBoard>();
    board.m_LeaderboardObject = panel.gameObject();
    UIRect& mask = Element(panel.gameObject(), "Mask", {0, 0}, {1, 1}, {}, {-24, -24});
    mask.gameObject().AddComponent<RectMask>();
    UIRect& rows = Element(mask.gameObject(), "N1", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    board.m_N1 = rows.gameObject();
    board.m_RowParent = rows.gameObject();
    board.m_SlotOffset = kRowPitch;
    board.m_PlayerSlotObject = BuildRow;
    // The parent for these pictures is not set here: BuildWinView assigns m_BallPictoParent once
    // it has made the layer above the other parts.
    board.m_BallPictoObject = BuildBallPicto;

    // The milestone pop-up on the board's corner.
    UIRect& cohort = Box(panel.gameObject(), "RankCohort", {1, 1}, {-120, 0}, {240, 120});
    // The tag is a child of the panel and not of the mask, so it is not clipped and can rise about
    // 60 units over the panel's top edge.
    cohort.gameObject().transform().SetLocalRotation(-8);
    Image(cohort, SpriteShape::RoundedRect, Palette::Pink, false, 36);
    UIRect& top = Box(cohort.gameObject(), "Top", {0.5f, 1}, {0, -32}, {210, 48});
    Label(top, "Leaderboard.Top", 42, Color::White()).wordWrapping = false;
    UIRect& number = Box(cohort.gameObject(), "Number", {0.5f, 0}, {0, 40}, {220, 66});
    board.m_TextRankCohort = Text(number, 60, Color::White());
    board.m_RankCohortObject = cohort.gameObject();
    cohort.gameObject().SetActive(false);
    return b;
}

} // namespace

// The block is hidden once its references are stored, so a search for the board afterwards has to
// include inactive objects, as BuildWinView does.
void BuildWinLeaderboardLayout(WinView& view, GameObject& root)
{
    GameObject& block = BuildLayout(view, root);
    view.m_MenuLeaderboardElements.push_back(block);
    block.SetActive(false);
}

} // namespace bc
