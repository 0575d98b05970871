/*
 * Builds the offline gate and, under it, a pop-up on its own canvas: a dark sheet over the whole
 * screen, a white panel on the sheet, and a message and a hint on the panel. The objects are made
 * from the outside in, and the logic components come last, when the parts they refer to exist.
 * Both texts get their wording through Translator keys.
 */
#include "content/FlightModeTemplate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "player/FlightModeController.h"
#include "player/OfflinePopup.h"
#include "views/Translator.h"

namespace bc {

namespace {
// Equal anchors make sizeDelta the plain size. Where the anchors are apart, that axis follows the
// parent and sizeDelta is added to the parent's length.
UIRect& Element(Engine& engine, GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                Vec2 position = {}, Vec2 sizeDelta = {})
{
    GameObject& o = engine.CreateObject(name, &parent);
    o.layer = Layers::UI; // touches on the pop-up never reach the level behind it
    auto& r = o.AddComponent<UIRect>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(sizeDelta);
    return r;
}
} // namespace

FlightModeController& BuildFlightModeController(Engine& engine)
{
    GameObject& gate = engine.CreateObject("FlightModeController");
    GameObject& popUp = engine.CreateObject("PopUpBlocker", &gate);
    popUp.layer = Layers::UI;
    popUp.AddComponent<Canvas>().sortingOrder = 500; // over the game's screens, under the SDK's

    UIRect& dim = Element(engine, popUp, "Blocker", {0, 0}, {1, 1});
    dim.gameObject().AddComponent<UIImage>().SetColor(Color::Black().WithAlpha(0.8f));
    auto& dismissArea = dim.gameObject().AddComponent<UIButton>();
    dismissArea.pressedScale = 1; // the whole screen should not shrink under the finger

    UIRect& panel = Element(engine, dim.gameObject(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900, 560});
    auto& panelImage = panel.gameObject().AddComponent<UIImage>();
    panelImage.SetShape(SpriteShape::RoundedRect);
    panelImage.SetColor(Color::White());
    // The panel and its texts take no touches, so a tap on them lands on the sheet, which carries
    // the button: the whole screen dismisses the pop-up.
    panelImage.raycastTarget = false;
    // Stretched both ways over the 900×560 panel, less 120 and 200: the text gets 780×360.
    UIRect& message = Element(engine, panel.gameObject(), "Message", {0, 0}, {1, 1}, {0, 40}, {-120, -200});
    auto& label = message.gameObject().AddComponent<UIText>();
    label.SetFontSize(54);
    label.SetColor(Color::Hex(0x20242C));
    label.raycastTarget = false;
    message.gameObject().AddComponent<Translator>().key = "FlightMode.NoConnection";
    // Stretched along the bottom edge only: 780 wide like the message, but 80 tall as given.
    UIRect& hint = Element(engine, panel.gameObject(), "Hint", {0, 0}, {1, 0}, {0, 80}, {-120, 80});
    auto& hintText = hint.gameObject().AddComponent<UIText>();
    hintText.SetFontSize(38);
    hintText.SetColor(Color::Hex(0x7A828E));
    hintText.raycastTarget = false;
    hint.gameObject().AddComponent<Translator>().key = "Generic.TapToClose";

    // The fields are filled after AddComponent returns, so OfflinePopup cannot use them in its
    // constructor.
    auto& popUpLogic = popUp.AddComponent<OfflinePopup>();
    popUpLogic.m_Label = label;
    popUpLogic.m_DismissArea = dismissArea;
    auto& controller = gate.AddComponent<FlightModeController>();
    controller._PopUpBlocker = popUp;
    controller._popUpText = popUpLogic;
    return controller;
}

} // namespace bc
