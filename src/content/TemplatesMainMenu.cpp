#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "views/MainMenuView.h"

namespace bc {

using namespace ScreenParts;

void BuildMainMenuView(GameObject& root)
{
    ScreenRoot(root, Order::MainMenu);
    auto& view = root.AddComponent<MainMenuView>();
    view.m_VisibleAtStart = false; // faded in on entering the menu

    // The title floats over the level, no panel: the level waiting below stays in view.
    UIRect& title = Box(root, "Title", {0.5f, 0.69f}, {0, 0}, {1000, 360});
    const Color balls[] = {Palette::Star, Palette::Pink, Color::Hex(0x4FD3FF)};
    for (int i = 0; i < 3; ++i) {
        // Three balls dropping in a slant: the cascade of the name.
        const Vec2 at{-84.0f + 84.0f * float(i), 128.0f - 30.0f * float(i)};
        UIRect& ball = Box(title.gameObject(), "Ball", {0.5f, 0.5f}, at, {56, 56});
        Image(ball, SpriteShape::Circle, balls[i]);
    }
    ShadowedLabel(title.gameObject(), "Name", {0.5f, 0.5f}, {0, -40}, {1000, 190}, "Menu.Title", 124,
                  Color::White());

    BuildLevelView(root);

    // The hint and the play button low on the screen, under the thumb.
    UIRect& hint = Box(root, "Hint", {0.5f, 0}, {0, 560}, {820, 96});
    Image(hint, SpriteShape::RoundedRect, Palette::Pill, false, 48);
    UIRect& hintText = Element(hint.gameObject(), "Text", {0, 0}, {1, 1}, {0, 0}, {-60, -16});
    Label(hintText, "Menu.HoldToPour", 44, Color::White(), TextAlignment::MiddleCenter, FontStyle::Normal);

    GameObject& play = RaisedButton(root, "PlayButton", {0.5f, 0}, {0, 340}, {640, 210}, "Generic.Play",
                                    Palette::Green, Palette::GreenDark);
    view.m_ButtonPlay = play.GetComponent<UIButton>();

    // The sound and vibration screen, beside the settings pop-up's gear at the top left.
    UIRect& settings = Box(root, "SettingsButton", {0, 1}, {204, -72}, {104, 104});
    Image(settings, SpriteShape::Circle, Color::White().WithAlpha(0.92f), true);
    view.m_ButtonSettings = settings.gameObject().AddComponent<UIButton>();
    Image(Box(settings.gameObject(), "Icon", {0.5f, 0.5f}, {}, {70, 70}), SpriteShape::Speaker, Palette::Ink);
}

} // namespace bc
