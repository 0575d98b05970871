/*
 * Builds the object trees of the gear button, the settings pop-up, a separate settings card, the
 * tutorial's dragging hand and the loading screen. Each public builder makes the root it is given
 * a canvas through ScreenRoot, then hangs pictures, labels and components under it and fills in
 * the components' fields; how they respond is left to the components. The gear leads to the pop-up
 * by holding its builder function, and the pop-up puts its rows together from the Row and Switch
 * helpers. Siblings are drawn in the order they are built, so backdrops, outlines and tracks have
 * to come before what lies on them.
 */
#include "content/TemplatesSettings.h"

#include "content/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UIToggle.h"
#include "views/CloseSettingsButton.h"
#include "views/HapticToggle.h"
#include "views/HideForChina.h"
#include "views/ListElement.h"
#include "views/ListSubElement.h"
#include "views/LoadingRotation.h"
#include "views/MainSettingsColor.h"
#include "views/PopUpSettings.h"
#include "views/SecondarySettingsColor.h"
#include "views/SettingsButton.h"
#include "views/SettingsButtonView.h"
#include "views/SettingsList.h"
#include "views/SettingsView.h"
#include "views/SoundToggle.h"
#include "views/TutoHand.h"
#include "views/TutoView.h"
#include "views/WithdrawConsentButton.h"

namespace bc {

namespace {

namespace SP = ScreenParts;

constexpr Color kIcon = Color::Hex(0x1B2A41);
constexpr Color kSwitchOff = Color::Hex(0xC5CDDA);

/// A white disc with an icon, the size of the in-game display's round buttons; takes touches.
UIRect& RoundIconButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, SpriteShape icon)
{
    // The touch area and the UIButton sit on the disc, and the icon is only a child picture. The
    // disc is what comes back, so a caller's own components land on the same object as the button.
    UIRect& disc = SP::Box(parent, name, anchor, position, {104, 104});
    SP::Image(disc, SpriteShape::Circle, Color::White().WithAlpha(0.92f), true);
    disc.gameObject().AddComponent<UIButton>();
    UIRect& glyph = SP::Box(disc.gameObject(), "Icon", {0.5f, 0.5f}, {}, {70, 70});
    SP::Image(glyph, icon, kIcon);
    return disc;
}

/// An on/off switch: a grey track with its knob on the left, and over it, shown while on, a green
/// track with the knob on the right. Each side names its state.
UIToggle& Switch(GameObject& parent)
{
    // The radius of 43 is half the height of 86, which gives the track fully round ends. Each knob
    // is centred 43 from its end, so its 70 units leave the same gap of 8 at the end, above and
    // below.
    UIRect& track = SP::Box(parent, "Switch", {1, 0.5f}, {-120, 0}, {190, 86});
    SP::Image(track, SpriteShape::RoundedRect, kSwitchOff, true, 43);
    auto& toggle = track.gameObject().AddComponent<UIToggle>();
    track.gameObject().AddComponent<UIButton>().pressedScale = 0.96f;
    SP::Image(SP::Box(track.gameObject(), "Knob", {0, 0.5f}, {43, 0}, {70, 70}), SpriteShape::Circle,
              Color::White());
    // The word takes the part of the track that the knob leaves free: from 45% of the width
    // rightwards here, and up to 55% on the green side.
    SP::Label(SP::Element(track.gameObject(), "Off", {0.45f, 0}, {1, 1}, {-6, 0}, {-6, -20}), "Settings.Off",
              34, Color::White())
        .wordWrapping = false;

    // Built after the grey track's knob and text, so it covers them whole while shown. Its picture
    // takes no touches; the track beneath is what the finger hits in both states.
    UIRect& on = SP::Element(track.gameObject(), "On", {0, 0}, {1, 1});
    SP::Image(on, SpriteShape::RoundedRect, SP::Palette::Green, false, 43);
    SP::Image(SP::Box(on.gameObject(), "Knob", {1, 0.5f}, {-43, 0}, {70, 70}), SpriteShape::Circle,
              Color::White());
    SP::Label(SP::Element(on.gameObject(), "Text", {0, 0}, {0.55f, 1}, {6, 0}, {-6, -20}), "Settings.On", 34,
              Color::White())
        .wordWrapping = false;
    toggle.graphic = on.gameObject();
    return toggle;
}

/// A row of the pop-up's list: a rounded band with an icon and a name; the list places it.
GameObject& Row(GameObject& list, const char* name, SpriteShape icon, const char* key)
{
    // Stretched over the list's full width with a fixed height. The position stays at zero because
    // the list sets it.
    UIRect& row = SP::Element(list, name, {0, 1}, {1, 1}, {}, {0, SettingsList::kRowHeight});
    SP::Image(row, SpriteShape::RoundedRect, SP::Palette::PanelLine, false, 30);
    row.gameObject().AddComponent<SecondarySettingsColor>();
    row.gameObject().AddComponent<ListSubElement>();
    row.gameObject().AddComponent<ListElement>();
    SP::Image(SP::Box(row.gameObject(), "Icon", {0, 0.5f}, {70, 0}, {64, 64}), icon, kIcon);
    // Leaves room for the icon and a switch. In the pop-up the list is 880 - 72 = 808 wide, so the
    // name is 448 wide and runs from 130 to 578; the icon ends at 102 and the switch begins at
    // 593. A wider switch or a longer text needs these numbers changed together.
    SP::Label(SP::Element(row.gameObject(), "Name", {0, 0}, {1, 1}, {-50, 0}, {-360, -20}), key, 46,
              SP::Palette::Ink, TextAlignment::MiddleLeft)
        .wordWrapping = false;
    return row.gameObject();
}

} // namespace

void BuildSettingsButtonView(GameObject& root)
{
    SP::ScreenRoot(root, SP::Order::MenuWidgets);
    root.AddComponent<SettingsButtonView>().m_VisibleAtStart = false; // faded in with the menu
    // Top left, where the replay button sits in play.
    UIRect& gear = RoundIconButton(root, "SettingsButton", {0, 1}, {76, -72}, SpriteShape::Gear);
    gear.gameObject().AddComponent<ListSubElement>(); // the button is its own entry
    // Stores the builder function itself; no pop-up is built at this point.
    gear.gameObject().AddComponent<SettingsButton>().m_SettingsCanvasPrefab = BuildPopUpSettings;
}

void BuildPopUpSettings(GameObject& root)
{
    root.name = "PopUpSettings";
    // Five above the order that BuildSettingsView gives its canvas.
    SP::ScreenRoot(root, SP::Order::Settings + 5);
    auto& popUp = root.AddComponent<PopUpSettings>();
    popUp.m_FadeInDuration = popUp.m_FadeOutDuration = 0.2f;
    // The backdrop and the panel both hang under this one object, which is what the pop-up
    // component gets as its content.
    UIRect& content = SP::Element(root, "Content", {0, 0}, {1, 1});
    popUp.m_Content = content.gameObject();
    SP::Image(SP::Element(content.gameObject(), "Fond", {0, 0}, {1, 1}), SpriteShape::Rect, SP::Palette::Dim,
              true);

    // Has to match the number of Row calls below, since the panel's height comes from it and not
    // from the rows themselves.
    constexpr int kRows = 3;
    constexpr float kMargin = 36;
    const float height = SettingsList::HeightFor(kRows) + 2 * kMargin;
    UIRect& panel = SP::Box(content.gameObject(), "Panel", {0.5f, 0.5f}, {0, 60}, {880, height});
    SP::Image(panel, SpriteShape::RoundedRect, SP::Palette::Panel, true, 56);
    panel.gameObject().AddComponent<MainSettingsColor>();

    // Has no height of its own: it is a line hung one margin below the panel's top edge, and the
    // title and rows are anchored to it.
    UIRect& list =
        SP::Element(panel.gameObject(), "SettingsList", {0, 1}, {1, 1}, {0, -kMargin}, {-2 * kMargin, 0});
    list.gameObject().AddComponent<SettingsList>();
    // The list's first band is its header.
    SP::Label(SP::Element(list.gameObject(), "Title", {0, 1}, {1, 1}, {0, -SettingsList::kRowHeight / 2},
                          {-220, SettingsList::kRowHeight}),
              "Settings.Title", 64, SP::Palette::Ink)
        .wordWrapping = false;

    GameObject& sound = Row(list.gameObject(), "Sound", SpriteShape::Speaker, "Settings.Sound");
    // Switch returns its toggle, so SoundToggle lands on the same object as the UIToggle.
    Switch(sound).gameObject().AddComponent<SoundToggle>();
    GameObject& vibration = Row(list.gameObject(), "Vibration", SpriteShape::Vibrate, "Settings.Vibration");
    Switch(vibration).gameObject().AddComponent<HapticToggle>();
    GameObject& privacy = Row(list.gameObject(), "Privacy", SpriteShape::Lock, "Settings.Privacy");
    // A clear picture over the whole row, built after the icon and name, makes the full band one
    // button instead of the arrow alone.
    UIRect& open = SP::Element(privacy, "Button", {0, 0}, {1, 1});
    SP::Image(open, SpriteShape::Rect, Color::Clear(), true);
    open.gameObject().AddComponent<UIButton>().pressedScale = 0.98f;
    open.gameObject().AddComponent<WithdrawConsentButton>();
    SP::Image(SP::Box(open.gameObject(), "Arrow", {1, 0.5f}, {-70, 0}, {56, 56}), SpriteShape::ArrowRight,
              SP::Palette::SoftInk);

    UIRect& close = SP::Box(panel.gameObject(), "Close", {1, 1}, {-kMargin - 45, -kMargin - 55}, {90, 90});
    SP::Image(close, SpriteShape::Circle, SP::Palette::PanelLine, true);
    close.gameObject().AddComponent<UIButton>();
    close.gameObject().AddComponent<ListSubElement>(); // the button is its own entry
    close.gameObject().AddComponent<CloseSettingsButton>();
    SP::Image(SP::Box(close.gameObject(), "Glyph", {0.5f, 0.5f}, {}, {54, 54}), SpriteShape::Cross,
              SP::Palette::Ink);
}

void BuildSettingsView(GameObject& root)
{
    SP::ScreenRoot(root, SP::Order::Settings);
    auto& view = root.AddComponent<SettingsView>();
    view.m_VisibleAtStart = false;
    SP::Image(SP::Element(root, "Fond", {0, 0}, {1, 1}), SpriteShape::Rect, SP::Palette::Dim, true);
    UIRect& panel = SP::Box(root, "Panel", {0.5f, 0.5f}, {0, 80}, {860, 700});
    SP::Image(panel, SpriteShape::RoundedRect, SP::Palette::Panel, true, 56);
    SP::Label(SP::Box(panel.gameObject(), "Title", {0.5f, 1}, {0, -100}, {640, 110}), "Settings.Title", 72,
              SP::Palette::Ink)
        .wordWrapping = false;

    // Two big round buttons whose pictures show the state.
    const struct {
        const char* name;
        const char* key;
        float x;
        SpriteShape on, off;
    } buttons[] = {{"Sound", "Settings.Sound", -190, SpriteShape::Speaker, SpriteShape::SpeakerOff},
                   {"Vibration", "Settings.Vibration", 190, SpriteShape::Vibrate, SpriteShape::VibrateOff}};
    for (const auto& b : buttons) {
        UIRect& disc = SP::Box(panel.gameObject(), b.name, {0.5f, 0.5f}, {b.x, 30}, {250, 250});
        SP::Image(disc, SpriteShape::Circle, SP::Palette::Blue, true);
        disc.gameObject().AddComponent<UIButton>();
        // The view is given this icon, whose picture changes with the state, while the UIButton
        // stays on the disc around it.
        UIImage& icon =
            SP::Image(SP::Box(disc.gameObject(), "Icon", {0.5f, 0.5f}, {}, {150, 150}), b.on, Color::White());
        SP::Label(SP::Box(panel.gameObject(), "Name", {0.5f, 0.5f}, {b.x, -160}, {320, 80}), b.key, 48,
                  SP::Palette::Ink)
            .wordWrapping = false;
        const bool sound = b.on == SpriteShape::Speaker;
        (sound ? view.m_ButtonSound : view.m_ButtonVibrate) = icon;
        (sound ? view.m_SpriteSoundOn : view.m_SpriteVibrateOn) = icon.sprite();
        // A copy of the icon's sprite with only the shape exchanged, so the off picture keeps the
        // other settings and the icon on show is not touched.
        Sprite off = icon.sprite();
        off.shape = b.off;
        (sound ? view.m_SpriteSoundOff : view.m_SpriteVibrateOff) = off;
    }

    // Under the card, so that a player without consent rules sees no gap in it. The consent settings
    // are the publishing SDK's, and not part of the China build.
    UIRect& privacyHolder = SP::Box(root, "PrivacyHolder", {0.5f, 0.5f}, {0, -380}, {600, 150});
    privacyHolder.gameObject().AddComponent<HideForChina>();
    GameObject& privacy =
        SP::RaisedButton(privacyHolder.gameObject(), "ButtonGDPR", {0.5f, 0.5f}, {}, {600, 130},
                         "Settings.Privacy", SP::Palette::Blue, SP::Palette::BlueDark);
    // The view gets the inner button, while HideForChina acts on the holder around it.
    view.m_ButtonGDPR = privacy;

    UIRect& close = SP::Box(panel.gameObject(), "Close", {1, 1}, {-80, -80}, {90, 90});
    SP::Image(close, SpriteShape::Circle, SP::Palette::PanelLine, true);
    view.m_ButtonClose = close.gameObject().AddComponent<UIButton>();
    SP::Image(SP::Box(close.gameObject(), "Glyph", {0.5f, 0.5f}, {}, {54, 54}), SpriteShape::Cross,
              SP::Palette::Ink);
}

void BuildTutoView(GameObject& root)
{
    SP::ScreenRoot(root, SP::Order::MenuWidgets);
    root.AddComponent<TutoView>().m_VisibleAtStart = false;
    // Between the shop's two buttons: the hand reaches from the tip 90 units left and 165 right, so
    // the stage sits a little left of the middle.
    UIRect& stage = SP::Box(root, "Stage", {0.5f, 0.5f}, {-40, -20}, {0, 0});
    // Sets both the hand's drag distance and the track's length (2 * 110 + 40 = 260), so the two
    // stay in step when it changes.
    constexpr float kReach = 110;
    // The way the finger drags, faint under it.
    UIRect& track = SP::Box(stage.gameObject(), "Track", {0.5f, 0.5f}, {}, {2 * kReach + 40, 16});
    SP::Image(track, SpriteShape::RoundedRect, Color::White().WithAlpha(0.35f), false, 8);
    // The fingertip is the gesture's pivot; the hand hangs below and to the right of it.
    UIRect& gesture = SP::Box(stage.gameObject(), "Gesture", {0.5f, 0.5f}, {}, {0, 0});
    gesture.gameObject().AddComponent<CanvasGroup>();
    auto& motion = gesture.gameObject().AddComponent<TutoHand>();
    motion.m_DragDistance = kReach;
    // Built before the hand, so the ring spreads beneath the finger.
    UIRect& ripple = SP::Box(gesture.gameObject(), "Ripple", {0.5f, 0.5f}, {}, {150, 150});
    motion.m_Ripple = SP::Image(ripple, SpriteShape::Ring, Color::White());
    UIRect& hand = SP::Box(gesture.gameObject(), "Hand", {0.5f, 0.5f}, {}, {0, 0});
    motion.m_Hand = hand.gameObject();

    // Each piece as an outline under a fill: every outline first, so none crosses a fill.
    struct Piece {
        const char* name;
        Vec2 centre, size;
        float radius, rotation;
    };
    // Centres are measured from the fingertip pivot. The index finger is 168 high around -78, so
    // its top is at 6, just above the pivot, and the touch point falls inside the tip.
    const Piece pieces[] = {
        {"Index", {0, -78}, {58, 168}, 29, 0},     {"Middle", {52, -150}, {52, 96}, 26, 0},
        {"Ring", {96, -160}, {48, 86}, 24, 0},     {"Little", {134, -172}, {42, 72}, 21, 0},
        {"Thumb", {-42, -196}, {54, 118}, 27, 38}, {"Palm", {56, -226}, {170, 150}, 52, 0},
    };
    constexpr float kOutline = 9;
    const Color kSkin = Color::Hex(0xFFFFFF), kInk = Color::Hex(0x1B2A41), kSleeve = SP::Palette::Blue;
    for (const bool outline : {true, false})
        for (const Piece& p : pieces) {
            // The outline is 9 larger on every side and its radius grows by the same 9, which
            // keeps its border even round the corners: the index finger's 58 by 168 with radius 29
            // becomes 76 by 186 with radius 38.
            const Vec2 size = outline ? p.size + Vec2{2 * kOutline, 2 * kOutline} : p.size;
            UIRect& part = SP::Box(hand.gameObject(), p.name, {0.5f, 0.5f}, p.centre, size);
            part.gameObject().transform().SetLocalRotation(p.rotation);
            SP::Image(part, SpriteShape::RoundedRect, outline ? kInk : kSkin, false,
                      p.radius + (outline ? kOutline : 0));
        }
    // The folds between the fingers, and the sleeve.
    for (const float x : {26.0f, 74.0f, 115.0f}) {
        UIRect& fold = SP::Box(hand.gameObject(), "Fold", {0.5f, 0.5f}, {x, -196}, {6, 40});
        SP::Image(fold, SpriteShape::RoundedRect, kInk.WithAlpha(0.5f), false, 3);
    }
    // Built last, so it covers the palm's lower edge: the palm ends at -301 and the sleeve starts
    // at -290.
    UIRect& sleeve = SP::Box(hand.gameObject(), "Sleeve", {0.5f, 0.5f}, {60, -322}, {176, 64});
    SP::Image(sleeve, SpriteShape::RoundedRect, kSleeve, false, 18);
}

void BuildLoadingScreen(GameObject& root)
{
    root.name = "LoadingScreen";
    SP::ScreenRoot(root, 0);
    SP::Image(SP::Element(root, "Fond", {0, 0}, {1, 1}), SpriteShape::Rect, Color::Hex(0x22355A));
    SP::ShadowedLabel(root, "Name", {0.5f, 0.6f}, {}, {1000, 190}, "Menu.Title", 124, Color::White());
    UIRect& spinner = SP::Box(root, "Spinner", {0.5f, 0.4f}, {}, {140, 140});
    UIImage& arc = SP::Image(spinner, SpriteShape::Ring, SP::Palette::Star);
    arc.SetFillMethod(ImageFillMethod::Radial360);
    // The gap in the ring is what makes the turning visible; a full ring would look the same at
    // every angle.
    arc.SetFillAmount(0.7f);
    spinner.gameObject().AddComponent<LoadingRotation>();
    // Shares the spinner's anchor, so the two keep their distance on any screen height: the
    // spinner reaches 70 below it and the text starts at 100.
    SP::Label(SP::Box(root, "Text", {0.5f, 0.4f}, {0, -140}, {700, 80}), "Generic.Loading", 48,
              Color::White().WithAlpha(0.85f), TextAlignment::MiddleCenter, FontStyle::Normal);
}

} // namespace bc
