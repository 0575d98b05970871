/*
 * Builds the common pieces of a screen as child objects with rectangles, images and texts on the
 * interface layer. Element makes each child and Box, Image, Text and Label refine or decorate one,
 * while ShadowedLabel and RaisedButton combine them into small trees. Nothing is kept between
 * calls; the builders hand back references to what they attached, so callers can adjust it
 * further.
 */
#include "content/ScreenParts.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "views/Translator.h"

namespace bc::ScreenParts {

Canvas& ScreenRoot(GameObject& root, int sortingOrder)
{
    root.layer = Layers::UI;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.expandToFit = true;
    return canvas;
}

// With equal anchors sizeDelta is the element's own size, which is how Box uses it. With anchors
// spread from {0, 0} to {1, 1} it is added to the parent's size, so {-60, -20} leaves a margin
// inside the parent.
UIRect& Element(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                Vec2 sizeDelta)
{
    GameObject& o = parent.engine().CreateObject(name, &parent);
    o.layer = Layers::UI;
    auto& r = o.AddComponent<UIRect>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(sizeDelta);
    return r;
}

UIRect& Box(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size)
{
    return Element(parent, name, anchor, anchor, position, size);
}

UIImage& Image(UIRect& rect, SpriteShape shape, Color color, bool takesTouches, float cornerRadius)
{
    auto& image = rect.gameObject().AddComponent<UIImage>();
    Sprite sprite = Sprite::Of(shape);
    sprite.cornerRadius = cornerRadius;
    image.SetSprite(sprite);
    image.SetColor(color);
    image.raycastTarget = takesTouches;
    return image;
}

UIText& Text(UIRect& rect, float size, Color color, TextAlignment align, FontStyle style)
{
    auto& text = rect.gameObject().AddComponent<UIText>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(align);
    text.SetFontStyle(style);
    text.raycastTarget = false;
    return text;
}

UIText& Label(UIRect& rect, const char* key, float size, Color color, TextAlignment align, FontStyle style)
{
    UIText& text = Text(rect, size, color, align, style);
    rect.gameObject().AddComponent<Translator>().key = key;
    return text;
}

// Shadow and face carry the same key, so both show the same translation. The shadow sits lower by
// 7% of the font size, 7 units at size 100. Only the face is returned, so restyling it afterwards
// leaves the shadow as it was.
UIText& ShadowedLabel(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                      const char* key, float fontSize, Color color)
{
    UIRect& holder = Box(parent, name, anchor, position, size);
    UIRect& shadow = Element(holder.gameObject(), "Shadow", {0, 0}, {1, 1}, {0, -fontSize * 0.07f});
    Label(shadow, key, fontSize, Palette::Shadow);
    UIRect& face = Element(holder.gameObject(), "Text", {0, 0}, {1, 1});
    return Label(face, key, fontSize, color);
}

GameObject& RaisedButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                         const char* key, Color face, Color base)
{
    const float depth = 16;
    // The area is taller than the requested size by the depth: a height of 120 gives 136. Base and
    // face are each 120 high, moved 8 down and 8 up, so 16 units of base show below the face.
    UIRect& area = Box(parent, name, anchor, position, size + Vec2{0, depth});
    // The clear image is the only part that takes touches; the visible parts below pass false.
    Image(area, SpriteShape::Rect, Color::Clear(), true);
    area.gameObject().AddComponent<UIButton>();
    const float radius = size.y * 0.32f;
    UIRect& under = Element(area.gameObject(), "Base", {0, 0}, {1, 1}, {0, -depth / 2}, {0, -depth});
    Image(under, SpriteShape::RoundedRect, base, false, radius);
    UIRect& top = Element(area.gameObject(), "Face", {0, 0}, {1, 1}, {0, depth / 2}, {0, -depth});
    Image(top, SpriteShape::RoundedRect, face, false, radius);
    // A lighter band along the top edge catches the light.
    UIRect& shine = Element(top.gameObject(), "Shine", {0, 0.62f}, {1, 1}, {0, -10}, {-44, -12});
    Image(shine, SpriteShape::RoundedRect, Color::White().WithAlpha(0.12f), false, radius * 0.7f);
    UIRect& label = Element(top.gameObject(), "Label", {0, 0}, {1, 1}, {0, 0}, {-60, -20});
    Label(label, key, size.y * 0.42f, Color::White()).wordWrapping = false; // one line, shrunk to fit
    return area.gameObject();
}

} // namespace bc::ScreenParts
