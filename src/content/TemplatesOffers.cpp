#include "content/TemplatesOffers.h"

#include "content/ScreenParts.h"
#include "content/TemplateParts.h"
#include "gameplay/RotateLoop.h"
#include "meta/RVAddMoreBallsManager.h"
#include "meta/RVAddMoreBallsView.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleBurst.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/onButtonPlayInterStep.h"

#include <cmath>

namespace bc {

namespace {

namespace SP = ScreenParts;

/// A raised gold button that reads as "watch a video for this": a play badge on the left, a big
/// number and a line of text beside it (compact: the badge beside the number only, the text under
/// both). The element carries the UIButton; its child "N" is the holder that pops and pulses.
/// Returns the element; the number's text goes to `number`.
GameObject& VideoOfferButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                             const char* key, float numberSize, bool compact, UIText*& number,
                             GameObject*& holder)
{
    constexpr float kDepth = 16;
    UIRect& area = SP::Box(parent, name, anchor, position, size + Vec2{0, kDepth});
    SP::Image(area, SpriteShape::Rect, Color::Clear(), true);
    area.gameObject().AddComponent<UIButton>();
    UIRect& n = SP::Element(area.gameObject(), "N", {0, 0}, {1, 1});
    holder = &n.gameObject();

    const float radius = size.y * 0.3f;
    UIRect& base = SP::Element(n.gameObject(), "Base", {0, 0}, {1, 1}, {0, -kDepth / 2}, {0, -kDepth});
    SP::Image(base, SpriteShape::RoundedRect, SP::Palette::GoldDark, false, radius);
    UIRect& face = SP::Element(n.gameObject(), "Face", {0, 0}, {1, 1}, {0, kDepth / 2}, {0, -kDepth});
    SP::Image(face, SpriteShape::RoundedRect, SP::Palette::Gold, false, radius);
    UIRect& shine = SP::Element(face.gameObject(), "Shine", {0, 0.6f}, {1, 1}, {0, -10}, {-40, -12});
    SP::Image(shine, SpriteShape::RoundedRect, Color::White().WithAlpha(0.16f), false, radius * 0.7f);

    // The play badge of a video, on the left.
    const float badge = size.y * (compact ? 0.36f : 0.5f);
    UIRect& video =
        SP::Box(face.gameObject(), "Video", {0, compact ? 0.7f : 0.5f}, {26 + badge / 2, 0}, {badge, badge});
    SP::Image(video, SpriteShape::RoundedRect, Color::White(), false, badge * 0.26f);
    UIRect& play =
        SP::Box(video.gameObject(), "Play", {0.5f, 0.5f}, {badge * 0.05f, 0}, {badge * 0.5f, badge * 0.5f});
    SP::Image(play, SpriteShape::Triangle, SP::Palette::OrangeDark);

    // The number above its line of text, in the room right of the badge.
    const float left = 52 + badge;
    UIRect& value =
        SP::Element(face.gameObject(), "Value", {0, 0.42f}, {1, 1}, {left / 2, -6}, {-left - 30, -6});
    UIText& text = SP::Text(value, numberSize, Color::White());
    text.wordWrapping = false;
    number = &text;
    const float labelLeft = compact ? 30 : left;
    UIRect& label = SP::Element(face.gameObject(), "Label", {0, 0}, {1, 0.42f},
                                {(labelLeft - 30) / 2 + 15, 12}, {-labelLeft - 30, -4});
    SP::Label(label, key, numberSize * 0.42f, SP::Palette::Ink).wordWrapping = false;
    return area.gameObject();
}

} // namespace

void BuildRVAddMoreBallsView(GameObject& root)
{
    SP::ScreenRoot(root, SP::Order::MenuWidgets);

    // Drawn first, so under the buttons: while the between-steps offer holds the game, the level
    // takes no touch at all.
    UIRect& blocker = SP::Element(root, "InterStepBlocker", {0, 0}, {1, 1});
    SP::Image(blocker, SpriteShape::Rect, Color::Hex(0x0B1426, 0.45f), true);

    UIText* number = nullptr;
    GameObject* holder = nullptr;
    // Start of the level: beside the first bucket, which the balls are for (the middle of the
    // menu belongs to the tutorial hand and the shop's buttons).
    GameObject& start = VideoOfferButton(root, "ButtonAddMoreBalls", {1, 1}, {-200, -312}, {330, 240},
                                         "Offer.MoreBalls", 96, true, number, holder);
    auto& view = root.AddComponent<RVAddMoreBallsView>();
    view.m_Button = start;
    view.m_N_Button = *holder;
    view.m_TextNbrBalls = number;

    // Between steps: the multiplier in the middle of the screen, the way on under it.
    GameObject& inter = VideoOfferButton(root, "ButtonInterStep", {0.5f, 0.5f}, {0, 80}, {660, 270},
                                         "Offer.MultiplyBalls", 124, false, number, holder);
    view.m_ButtonInterStep = inter;
    view.m_N_ButtonInterStep = *holder;
    view.m_TextMult = number;

    UIRect& play = SP::Box(root, "ButtonPlay", {0.5f, 0.5f}, {0, -170}, {480, 110});
    SP::Image(play, SpriteShape::RoundedRect, SP::Palette::Pill, true, 55);
    play.gameObject().AddComponent<UIButton>();
    play.gameObject().AddComponent<onButtonPlayInterStep>();
    UIRect& playLabel = SP::Element(play.gameObject(), "Label", {0, 0}, {1, 1}, {}, {-50, -20});
    SP::Label(playLabel, "Generic.NoThanks", 50, Color::White(), TextAlignment::MiddleCenter,
              FontStyle::Normal)
        .wordWrapping = false;
    view.m_ButtonPlay = play.gameObject();
    view.m_InterStepBlocker = blocker.gameObject();
}

void ConfigureRVAddMoreBallsManager(RVAddMoreBallsManager& manager)
{
    // The level starts with a handful of balls, and every gate multiplies what they became: a ball
    // or two more already shows in the score. Three to ten (twice to four times the score) put most
    // watched levels far past the last goal and over a minute and a half of pouring.
    manager.m_NbrBallsAddedMinMax = {1, 3};
    manager.m_NbrBallsMultiplicatorMinMax = {2, 5};
    manager.m_FxOffer = BuildFxOffer;
    manager.m_FxUnlock = BuildFxUnlock;
}

void BuildFxOffer(GameObject& root)
{
    using namespace TemplateParts;
    root.name = "FxOffer";
    // Centred on the cup, which hangs below the bucket's rim; behind the bucket, over the walls.
    constexpr Vec2 kCentre{0, -1.5f};
    constexpr int kDepth = Depth::Bucket - 2;
    GameObject& glow = Child(root, "Glow", {kCentre.x, kCentre.y, 0});
    Shape(glow, ShapeKind::Circle, {4.6f, 4.6f}, {}, Color::Hex(0xFFD23F, 0.3f), kDepth);
    GameObject& rays = Child(root, "Rays", {kCentre.x, kCentre.y, 0});
    constexpr int kRays = 16;
    for (int i = 0; i < kRays; ++i) {
        const float a = 2 * kPi * float(i) / kRays, half = 0.075f;
        auto at = [](float angle, float r) { return Vec2{std::cos(angle) * r, std::sin(angle) * r}; };
        ShapeRenderer& ray = Shape(rays, ShapeKind::Polygon, {1, 1}, {}, Color::Hex(0xFFD23F, 0.5f), kDepth);
        ray.SetPoints(
            {at(a - half * 0.3f, 1.1f), at(a - half, 4.4f), at(a + half, 4.4f), at(a + half * 0.3f, 1.1f)});
    }
    rays.AddComponent<RotateLoop>().m_Rotation = {0, 0, 0.45f};
}

void BuildFxUnlock(GameObject& root)
{
    root.name = "FxUnlock";
    auto& burst = root.AddComponent<ParticleBurst>();
    burst.maxParticles = 70;
    burst.emitOnEnable = 70;
    burst.destroyWhenDone = true;
    burst.colors = {Color::Hex(0xFFD23F), Color::White(), Color::Hex(0xFF4F7B), Color::Hex(0x4FD3FF)};
    burst.startSize = 0.42f;
    burst.speedMin = 4;
    burst.speedMax = 10;
    burst.directionDegrees = 90;
    burst.spreadDegrees = 150;
    burst.lifetimeMin = 0.5f;
    burst.lifetimeMax = 1.0f;
    burst.SetDepth(TemplateParts::Depth::Effect);
}

} // namespace bc
