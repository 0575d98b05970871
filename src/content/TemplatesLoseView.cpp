/*
 * Builds the losing screen on the given root: a dimmed backdrop, then title, picture, subtitle and
 * button, with the view told not to show itself at start. Each of those four parts is added to the
 * view's scale list as it is made, so moving a block of code here also changes the order of the
 * animation.
 */
#include "content/ScreenParts.h"
#include "content/TemplatesScreens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/LoseView.h"

namespace bc {

using namespace ScreenParts;

void BuildLoseView(GameObject& root)
{
    ScreenRoot(root, Order::ResultScreens);
    auto& view = root.AddComponent<LoseView>();
    view.m_VisibleAtStart = false;

    UIRect& fond = Element(root, "Fond", {0, 0}, {1, 1});
    view.m_Fond = Image(fond, SpriteShape::Rect, Palette::Dim, true); // takes every touch

    // The parts pop in in this order: title, picture, words, button.
    UIText& title =
        ShadowedLabel(root, "Title", {0.5f, 0.5f}, {0, 470}, {1000, 170}, "Lose.Title", 108, Color::White());
    // The list takes the text's parent, so whatever else hangs under that parent scales along with
    // the text.
    view.m_TransformToScale.push_back(title.gameObject().parent());

    // The level's bucket, tipped over and empty, its last ball dropping out.
    UIRect& picture = Box(root, "Picture", {0.5f, 0.5f}, {0, 150}, {420, 420});
    Image(picture, SpriteShape::Circle, Palette::Coral);
    UIRect& bucket = Box(picture.gameObject(), "Bucket", {0.5f, 0.5f}, {-40, 35}, {200, 180});
    // Degrees, clockwise when negative: the open top edge, 90 from the centre, turns to the lower
    // right, about (34, -17) in the picture, facing the ball at (105, -95).
    bucket.gameObject().transform().SetLocalRotation(-125);
    Image(bucket, SpriteShape::RoundedRect, Color::Hex(0xF4B43A), false, 14);
    // The inside reaches the top edge: the bucket is open there.
    UIRect& inside = Box(bucket.gameObject(), "Inside", {0.5f, 1}, {0, -78}, {156, 156});
    Image(inside, SpriteShape::Rect, Color::Hex(0x9C6A12));
    UIRect& ball = Box(picture.gameObject(), "Ball", {0.5f, 0.5f}, {105, -95}, {54, 54});
    Image(ball, SpriteShape::Circle, Color::Hex(0xA3ACBB));
    // Bucket and ball are children of the picture, so this one entry scales them too.
    view.m_TransformToScale.push_back(picture.gameObject());

    UIRect& words = Box(root, "Subtitle", {0.5f, 0.5f}, {0, -170}, {900, 100});
    Label(words, "Lose.Subtitle", 58, Color::White().WithAlpha(0.85f), TextAlignment::MiddleCenter,
          FontStyle::Normal);
    view.m_TransformToScale.push_back(words.gameObject());

    GameObject& ok = RaisedButton(root, "ButtonOk", {0.5f, 0.5f}, {0, -420}, {640, 200}, "Lose.TryAgain",
                                  Palette::Orange, Palette::OrangeDark);
    view.m_ButtonOk = ok.GetComponent<UIButton>();
    view.m_TransformToScale.push_back(ok);
}

} // namespace bc
