/*
 * Draws a flag as a small tree of image objects under the holder. Build first drops the previous
 * picture, then makes a clipped root, fills it with one field or with stripes, and lays the parts
 * on it. Pieces are placed by Area, in fractions of their parent, and coloured by Paint. The
 * design is not kept, so a changed design needs another Build.
 */
#include "meta/FlagPicture.h"

#include "meta/FlagDesign.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

#include <cmath>
#include <numeric>

namespace bc {

namespace {

constexpr const char* kPicture = "FlagPicture";
constexpr float kFrame = 2;

/// A child filling the fraction (x0, y0) – (x1, y1) of its parent, measured from the top left.
UIRect& Area(GameObject& parent, const char* name, float x0, float y0, float x1, float y1)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = parent.layer;
    auto& r = o.AddComponent<UIRect>();
    // Anchors rise from the bottom while the design measures from the top, so y is flipped: y0 = 0
    // and y1 = 0.25 give anchors from 0.75 to 1.
    r.SetAnchors({x0, 1 - y1}, {x1, 1 - y0});
    r.SetSizeDelta({0, 0});
    return r;
}

UIImage& Paint(UIRect& r, SpriteShape shape, Color color)
{
    auto& image = r.gameObject().AddComponent<UIImage>();
    image.SetShape(shape);
    image.SetColor(color);
    // Keeps the flag from taking presses meant for the element it is drawn in.
    image.raycastTarget = false;
    return image;
}

SpriteShape ShapeOf(FlagDesign::Shape s)
{
    switch (s) {
    case FlagDesign::Shape::Circle:
        return SpriteShape::Circle;
    case FlagDesign::Shape::Star:
        return SpriteShape::Star;
    case FlagDesign::Shape::Triangle:
        return SpriteShape::Triangle;
    case FlagDesign::Shape::Rect:
    case FlagDesign::Shape::Diamond:
        break;
    }
    return SpriteShape::Rect;
}

} // namespace

void FlagPicture::Build(GameObject& holder, const FlagDesign& design)
{
    if (GameObject* old = holder.FindChild(kPicture)) {
        // Detached first, so the holder no longer has the old picture among its children, whenever
        // the destruction itself takes effect.
        old->SetParent(nullptr, false);
        holder.engine().Destroy(*old);
    }
    // Inside the holder's own picture, which frames it.
    UIRect& picture = Area(holder, kPicture, 0, 0, 1, 1);
    picture.SetSizeDelta({-2 * kFrame, -2 * kFrame});
    picture.gameObject().AddComponent<RectMask>(); // crosses and diagonals stop at the edge
    GameObject& root = picture.gameObject();

    const size_t n = design.colors.size();
    if (design.stripes == FlagDesign::Stripes::None || n < 2) {
        if (n > 0) Paint(Area(root, "Field", 0, 0, 1, 1), SpriteShape::Rect, design.colors[0]);
    } else {
        const bool across = design.stripes == FlagDesign::Stripes::Horizontal;
        const float total = design.weights.size() == n
                                ? std::accumulate(design.weights.begin(), design.weights.end(), 0.0f)
                                : float(n);
        float at = 0;
        for (size_t i = 0; i < n; ++i) {
            // Weights 2, 1, 1 end the stripes at 0.5, 0.75 and 1. Weights whose count differs from
            // the colours are ignored. The last end is set to exactly 1 so that rounding leaves no
            // gap.
            const float share = (design.weights.size() == n ? design.weights[i] : 1.0f) / total;
            const float end = i + 1 == n ? 1.0f : at + share;
            UIRect& stripe =
                across ? Area(root, "Stripe", 0, at, 1, end) : Area(root, "Stripe", at, 0, end, 1);
            Paint(stripe, SpriteShape::Rect, design.colors[i]);
            at = end;
        }
    }
    // The holder's own size: diamonds are squeezed squares and need it in canvas units.
    const UIRect* box = holder.GetComponent<UIRect>();
    const Vec2 size = (box ? box->sizeDelta() : Vec2{76, 52}) - Vec2{2 * kFrame, 2 * kFrame};
    for (const FlagDesign::Part& part : design.parts) {
        const float hw = part.w * 0.5f, hh = part.h * 0.5f;
        if (part.shape == FlagDesign::Shape::Diamond) {
            constexpr float kSide = 100;
            UIRect& area = Area(root, "Part", part.x, part.y, part.x, part.y);
            area.SetSizeDelta({kSide, kSide});
            const float diagonal = kSide * std::sqrt(2.0f);
            // A square turned by 45 degrees is as wide as its diagonal, 141.4 here. For w = 0.5 on
            // a flag 72 wide the target is 36, a scale of about 0.255. The scale sits on the
            // parent and the turn on the child; with both on one object the result would be a
            // tilted rectangle.
            area.gameObject().transform().SetLocalScale(
                {part.w * size.x / diagonal, part.h * size.y / diagonal, 1});
            UIRect& square = Area(area.gameObject(), "Square", 0, 0, 1, 1);
            square.gameObject().transform().SetLocalRotation(45);
            Paint(square, SpriteShape::Rect, part.color);
            continue;
        }
        UIRect& area = Area(root, "Part", part.x - hw, part.y - hh, part.x + hw, part.y + hh);
        area.gameObject().transform().SetLocalRotation(part.rotation);
        Paint(area, ShapeOf(part.shape), part.color);
    }
}

} // namespace bc
