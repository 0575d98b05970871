#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "meta/InTheTopView.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

#include <vector>

namespace bc {

using namespace ScreenParts;

void BuildInTheTopInterface(GameObject& root)
{
    root.name = "InTheTopInterface";
    root.layer = Layers::UI;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.matchWidthOrHeight = 0.5f; // as the in-game display it sits beside
    canvas.sortingOrder = 11;

    UIRect& viewRect = Element(root, "InTheTopView", {0, 0}, {1, 1});
    auto& view = viewRect.gameObject().AddComponent<InTheTopView>();

    // Left, under the top band: clear of the bucket's path in the middle of the screen.
    UIRect& gauge = Element(viewRect.gameObject(), "Jauge", {0, 1}, {0, 1}, {24, -190}, {300, 262});
    gauge.SetPivot({0, 1});
    Image(gauge, SpriteShape::RoundedRect, Color::Hex(0x0E1628, 0.62f), false, 40);
    view.m_JaugeObject = gauge.gameObject();
    UIRect& title = Box(gauge.gameObject(), "Title", {0.5f, 1}, {0, -30}, {272, 44});
    Label(title, "InTheTop.Title", 34, Color::White());

    // A half dial: a ring cut along its middle by a mask, with the needle turning at its centre.
    UIRect& dial = Box(gauge.gameObject(), "Dial", {0.5f, 1}, {0, -112}, {200, 100});
    dial.gameObject().AddComponent<RectMask>();
    UIRect& track = Box(dial.gameObject(), "Track", {0.5f, 0}, {}, {200, 200});
    Image(track, SpriteShape::Ring, Color::White().WithAlpha(0.22f));
    UIRect& arc = Box(dial.gameObject(), "Arc", {0.5f, 0}, {}, {176, 176});
    Image(arc, SpriteShape::Ring, Palette::Star);
    UIRect& needle = Box(dial.gameObject(), "Fleche", {0.5f, 0}, {}, {10, 88});
    needle.SetPivot({0.5f, 0});
    Image(needle, SpriteShape::RoundedRect, Color::White(), false, 5);
    view.m_FlecheTransform = needle.gameObject();
    UIRect& hub = Box(dial.gameObject(), "Hub", {0.5f, 0}, {}, {30, 30});
    Image(hub, SpriteShape::Circle, Color::White());

    UIRect& number = Box(gauge.gameObject(), "Number", {0.5f, 1}, {0, -196}, {260, 64});
    view.m_Text = Text(number, 58, Palette::Star);
    UIRect& players = Box(gauge.gameObject(), "OfPlayers", {0.5f, 0}, {0, 28}, {272, 40});
    Label(players, "InTheTop.OfPlayers", 30, Color::White(), TextAlignment::MiddleCenter, FontStyle::Normal);

    // Nothing here takes a touch: presses over the gauge are for the bucket below it.
    std::vector<UIImage*> images;
    viewRect.gameObject().GetComponentsInChildren(images, true);
    for (UIImage* image : images)
        image->raycastTarget = false;
    gauge.gameObject().SetActive(false);
}

} // namespace bc
