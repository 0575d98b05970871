/*
 * Builds the fever's bucket mark and the speed-up button out of plain shapes. Each builder puts
 * the logic component (FeverFx or FSSpeedUp) on the object it is given, makes the visible parts as
 * children, and stores references to the ones the logic needs in that component's fields. Nothing
 * is animated here.
 */
#include "content/FeverTemplates.h"

#include "content/TemplateParts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "player/FSSpeedUp.h"
#include "player/FeverFx.h"
#include "views/Translator.h"

#include <cmath>
#include <vector>

namespace bc {

using namespace TemplateParts;

namespace {
constexpr Color kFeverGlow = Color::Hex(0xFF9F1C, 0.3f);
constexpr Color kFeverRing = Color::Hex(0xFFD23F, 0.9f);
// Just inside the edge of the glow disc, whose size of 6 gives it a radius of 3.
constexpr float kRingRadius = 2.9f;
constexpr Color kSpeedUpFace = Color::Hex(0xFF9A2E);
constexpr Color kSpeedUpRim = Color::Hex(0xFFFFFF, 0.95f);

// Both anchors sit at the parent's centre, so position is an offset from there and size is the
// plain width and height.
UIRect& UiChild(GameObject& parent, const char* name, Vec2 position, Vec2 size)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = Layers::UI;
    auto& r = o.AddComponent<UIRect>();
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

UIImage& Picture(UIRect& r, SpriteShape shape, Color color, bool takesTouches = false)
{
    auto& image = r.gameObject().AddComponent<UIImage>();
    image.SetShape(shape);
    image.SetColor(color);
    image.raycastTarget = takesTouches;
    return image;
}
} // namespace

void BuildFeverFx(GameObject& root)
{
    root.name = "FeverMark";
    auto& fx = root.AddComponent<FeverFx>();
    // The cup hangs 3 units under the rim: the glow is centred on it, behind it.
    GameObject& glow = Child(root, "Glow", {0, -1.5f, 0});
    // Disc and ring are both built on the Glow object, so the one reference FeverFx gets covers
    // the pair.
    Shape(glow, ShapeKind::Circle, {6, 6}, {}, kFeverGlow, Depth::Bucket - 2);
    ShapeRenderer& ring = Shape(glow, ShapeKind::Line, {1, 1}, {}, kFeverRing, Depth::Bucket - 2);
    std::vector<Vec2> around;
    // Steps of 9 degrees. The loop includes i = 40, which comes back to 360 degrees and repeats
    // the first point, so the line closes.
    for (int i = 0; i <= 40; ++i) {
        const float a = float(i) / 40.0f * 360.0f * kDeg2Rad;
        around.push_back({std::cos(a) * kRingRadius, std::sin(a) * kRingRadius});
    }
    ring.SetPoints(std::move(around));
    ring.lineWidth = 0.22f;
    fx.m_Glow = glow;
    GameObject& sparksAt = Child(root, "Sparks", {0, 0.2f, 0});
    auto& sparks = sparksAt.AddComponent<ParticleBurst>();
    sparks.maxParticles = 48;
    sparks.colors = {Color::Hex(0xFFD23F), Color::Hex(0xFF9F1C), Color::Hex(0xFF5A36)};
    sparks.startSize = 0.35f;
    sparks.speedMin = 3;
    sparks.speedMax = 6;
    sparks.directionDegrees = 90;
    sparks.spreadDegrees = 70;
    // Slows the sparks as they rise: at speed 6 straight up for 0.6 s, one climbs about 3.6 - 1.1
    // = 2.5 units.
    sparks.gravity = {0, -6};
    sparks.lifetimeMin = 0.3f;
    sparks.lifetimeMax = 0.6f;
    sparks.SetDepth(Depth::Effect);
    fx.m_Sparks = sparks;
}

void BuildSpeedUpButton(GameObject& holder)
{
    // Sits on the holder, outside the button it refers to, so hiding the button does not switch
    // this component off.
    auto& speedUp = holder.AddComponent<FSSpeedUp>();
    UIRect& button = UiChild(holder, "Button", {}, {160, 160});
    // The rim is the touch target. The face on it is 20 units smaller, which leaves a ring 10 wide
    // showing.
    Picture(button, SpriteShape::Circle, kSpeedUpRim, true);
    button.gameObject().AddComponent<UIButton>();
    UIRect& face = UiChild(button.gameObject(), "Face", {}, {140, 140});
    Picture(face, SpriteShape::Circle, kSpeedUpFace);
    // A fast-forward sign: two play signs side by side, and what the button does.
    for (float x : {-17.0f, 17.0f}) {
        // The centres are 34 apart and each sign is 38 wide, so the two overlap by 4 units.
        UIRect& arrow = UiChild(face.gameObject(), "Arrow", {x, 20}, {38, 44});
        Picture(arrow, SpriteShape::Triangle, Color::White());
    }
    UIRect& label = UiChild(face.gameObject(), "Label", {0, -24}, {136, 36});
    auto& text = label.gameObject().AddComponent<UIText>();
    text.SetFontSize(30);
    text.SetFontStyle(FontStyle::Bold);
    text.SetColor(Color::White());
    text.SetAlignment(TextAlignment::MiddleCenter);
    text.wordWrapping = false;
    text.bestFit = true;
    text.minSize = 15; // the longest ones ("スピードアップ") still fit the disc
    text.raycastTarget = false;
    label.gameObject().AddComponent<Translator>().key = "InGame.SpeedUp";
    speedUp.m_Button = button.gameObject();
}

} // namespace bc
