/*
 * Builds the SDK's screens once and then mirrors the SDK's state onto them each frame. Create
 * makes the root object and canvas, hands over the SDK, runs Build and syncs once. Build lays out
 * the panels and keeps references to the parts that change. Clicks only call the SDK; LateUpdate
 * then reads its state back and shows or hides the panels, so the SDK remains the one owner of
 * what is visible.
 */
#include "platform/sdk/DesktopSdkOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/sdk/DesktopPublishingSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace bc {

namespace {

/// An element of the overlay: on the interface layer, so touches stop here.
UIRect& Element(Engine& engine, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 position = {}, Vec2 sizeDelta = {})
{
    GameObject& o = engine.CreateObject(name, &parent);
    o.layer = Layers::UI;
    auto& r = o.AddComponent<UIRect>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(sizeDelta);
    return r;
}

UIImage& Image(UIRect& r, Color color, SpriteShape shape = SpriteShape::Rect)
{
    auto& img = r.gameObject().AddComponent<UIImage>();
    img.SetColor(color);
    img.SetShape(shape);
    return img;
}

// Adds a text that takes no touches, so a label lying over a button does not catch the press meant
// for it.
UIText& Text(UIRect& r, std::string text, float size, Color color = Color::White(),
             TextAlignment align = TextAlignment::MiddleCenter)
{
    auto& t = r.gameObject().AddComponent<UIText>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetAlignment(align);
    t.raycastTarget = false;
    return t;
}

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kInk = Color::Hex(0x20242C);
constexpr Color kAccent = Color::Hex(0x3C8CE0);

} // namespace

DesktopSdkOverlay& DesktopSdkOverlay::Create(Engine& engine, DesktopPublishingSdk& sdk)
{
    GameObject& root = engine.CreateObject("PublishingSdkOverlay");
    root.layer = Layers::UI;
    root.DontDestroyOnLoad();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    auto& overlay = root.AddComponent<DesktopSdkOverlay>();
    // Must be set before the LateUpdate call below, which reads the SDK without checking the
    // pointer.
    overlay.m_sdk = &sdk;
    overlay.Build();
    overlay.LateUpdate(); // nothing shows before the SDK asks for it
    return overlay;
}

void DesktopSdkOverlay::Build()
{
    Engine& e = engine();
    GameObject& root = gameObject();

    // Later children draw on top: the banner, the consent banner, the consent screen, the advert.
    // The banner advert: a strip of its reported height.
    const float h = DesktopPublishingSdk::kBannerHeight;
    // Stretched along the bottom edge: a centre 75 up and a height of 150 make the strip span 0 to
    // 150.
    UIRect& strip = Element(e, root, "BannerAdvert", {0, 0}, {1, 0}, {0, h / 2}, {0, h});
    Image(strip, Color::Hex(0x2A2F38));
    Text(Element(e, strip.gameObject(), "Label", {0, 0}, {1, 1}), "Banner advert", 40, Color::Hex(0xB8C0CC));
    m_banner = strip.gameObject();

    // The consent banner along the bottom.
    UIRect& banner = Element(e, root, "ConsentBanner", {0, 0}, {1, 0}, {0, 170}, {0, 340});
    Image(banner, Color::Hex(0xF4F6F8));
    m_consentBanner = banner.gameObject();
    // The text is 400 narrower than the banner and moved 160 left, which leaves 40 free on the
    // left and 360 on the right. The button below covers 40 to 300 from the right edge, so 60
    // stays between them.
    Text(Element(e, banner.gameObject(), "Text", {0, 0}, {1, 1}, {-160, 0}, {-400, -40}),
         "We use data from this device to show adverts and improve the game.", 38, kInk,
         TextAlignment::MiddleLeft);
    UIRect& ok = Element(e, banner.gameObject(), "Accept", {1, 0.5f}, {1, 0.5f}, {-170, 0}, {260, 120});
    Image(ok, kAccent, SpriteShape::RoundedRect);
    Text(Element(e, ok.gameObject(), "Label", {0, 0}, {1, 1}), "OK", 52);
    // The click changes SDK state alone; the banner goes away when LateUpdate next reads it.
    m_clicks +=
        ok.gameObject().AddComponent<UIButton>().onClick.Subscribe([this] { m_sdk->AnswerConsentBanner(); });

    // The consent settings screen.
    UIRect& screen = Element(e, root, "ConsentScreen", {0, 0}, {1, 1});
    // Covers the whole canvas behind the panel, dimming the game while the screen is up.
    Image(screen, Color::Black().WithAlpha(0.75f));
    m_consentScreen = screen.gameObject();
    UIRect& panel = Element(e, screen.gameObject(), "Panel", kCentre, kCentre, {}, {900, 700});
    Image(panel, Color::White(), SpriteShape::RoundedRect);
    Text(Element(e, panel.gameObject(), "Title", {0, 1}, {1, 1}, {0, -100}, {-80, 120}), "Privacy settings",
         64, kInk);
    // In the 700 high panel the body is 340 high and 20 above centre, so it spans 200 to 540 from
    // the bottom. The title starts at 540 and the Done button ends at 175, so changing one height
    // means checking the others.
    Text(Element(e, panel.gameObject(), "Body", {0, 0}, {1, 1}, {0, 20}, {-120, -360}),
         "Adverts and play statistics use data from this device. This stand-in screen has "
         "no choices to make.",
         40, kInk);
    UIRect& done = Element(e, panel.gameObject(), "Done", {0.5f, 0}, {0.5f, 0}, {0, 110}, {420, 130});
    Image(done, kAccent, SpriteShape::RoundedRect);
    Text(Element(e, done.gameObject(), "Label", {0, 0}, {1, 1}), "Done", 52);
    m_clicks +=
        done.gameObject().AddComponent<UIButton>().onClick.Subscribe([this] { m_sdk->CloseConsentScreen(); });

    // The stand-in advert: the whole screen, a countdown, then a close control.
    UIRect& advert = Element(e, root, "StandInAdvert", {0, 0}, {1, 1});
    Image(advert, Color::Hex(0x101418));
    m_advert = advert.gameObject();
    // The three texts hang on the middle line without overlapping: title 80 to 240 above it,
    // placement 0 to 80 above, countdown 60 to 180 below.
    Text(Element(e, advert.gameObject(), "Title", {0, 0.5f}, {1, 0.5f}, {0, 160}, {-120, 160}),
         "Advertisement", 96);
    m_placement =
        Text(Element(e, advert.gameObject(), "Placement", {0, 0.5f}, {1, 0.5f}, {0, 40}, {-120, 80}), "", 44,
             Color::Hex(0x9AA4B0));
    m_countdown = Text(
        Element(e, advert.gameObject(), "Countdown", {0, 0.5f}, {1, 0.5f}, {0, -120}, {-120, 120}), "", 64);
    // A 140 square centred 110 in from the top right corner, leaving a margin of 40 on both sides.
    UIRect& close = Element(e, advert.gameObject(), "Close", {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    Image(close, Color::Hex(0xE8ECF0), SpriteShape::Cross);
    m_clicks +=
        close.gameObject().AddComponent<UIButton>().onClick.Subscribe([this] { m_sdk->advert().Close(); });
    // Kept apart from the panel because the control is hidden while the advert may not yet be
    // closed.
    m_advertClose = close.gameObject();
}

void DesktopSdkOverlay::LateUpdate()
{
    const StandInAdvert& ad = m_sdk->advert();
    // Each reference is tested before use, so a part that no longer exists is skipped.
    if (GameObject* o = m_advert.Get()) o->SetActive(ad.IsOpen());
    // The texts are refreshed while an advert is open; otherwise the hidden panel keeps its old
    // ones until the next advert.
    if (ad.IsOpen()) {
        const bool rewarded = ad.kind() == StandInAdvert::Kind::Rewarded;
        if (UIText* t = m_placement.Get()) t->SetText(ad.placement());
        // With 3 on the countdown, a rewarded advert reads "Reward in 3" and an interstitial
        // "Close in 3". Once watched, the first reads "Reward earned" and the second goes blank.
        std::string line = ad.Watched() ? (rewarded ? "Reward earned" : "")
                           : rewarded   ? "Reward in " + std::to_string(ad.CountdownShown())
                                        : "Close in " + std::to_string(ad.CountdownShown());
        if (UIText* t = m_countdown.Get()) t->SetText(std::move(line));
        if (GameObject* o = m_advertClose.Get()) o->SetActive(ad.CanClose());
    }
    if (GameObject* o = m_consentScreen.Get()) o->SetActive(m_sdk->ConsentScreenVisible());
    if (GameObject* o = m_consentBanner.Get()) o->SetActive(m_sdk->ConsentBannerVisible());
    if (GameObject* o = m_banner.Get()) o->SetActive(m_sdk->BannerVisible());
}

} // namespace bc
