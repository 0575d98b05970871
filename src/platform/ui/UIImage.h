#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIRect.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class DrawContext;
class ShapePicture;

/// The procedural pictures an image can show (no image files are needed).
enum class SpriteShape {
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Star,
    Triangle, ///< pointing right (a play sign)
    ArrowLeft,
    ArrowRight,
    Check,
    Cross,
    Plus,
    Coin,
    Speaker,
    SpeakerOff,
    Vibrate,
    VibrateOff,
    Gear,
    Replay,
    Lock,
};

/// A picture: a shape, a tint and, for rounded rectangles, the corner radius; or a layered picture
/// (shown in the rectangle's centred square, every layer in its own colour times the tint).
struct Sprite {
    SpriteShape shape = SpriteShape::Rect;
    /// When set, drawn instead of the shape.
    std::shared_ptr<const ShapePicture> picture;
    /// Rounded rectangles: corner radius in canvas units (clamped to half the shorter side).
    float cornerRadius = 24;
    Color tint = Color::White();
    std::string name;

    [[nodiscard]] static Sprite Of(SpriteShape s, std::string spriteName = {})
    {
        Sprite sp;
        sp.shape = s;
        sp.name = std::move(spriteName);
        return sp;
    }
    [[nodiscard]] static Sprite Of(std::shared_ptr<const ShapePicture> p, std::string spriteName = {})
    {
        Sprite sp;
        sp.picture = std::move(p);
        sp.name = std::move(spriteName);
        return sp;
    }
    bool operator==(const Sprite&) const = default;
};

enum class ImageFillMethod { None, Horizontal, Vertical, Radial360 };

/// An interface picture filling its element's rectangle, optionally only partly (gauges).
class UIImage : public Component {
public:
    [[nodiscard]] Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    [[nodiscard]] float alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }
    [[nodiscard]] const Sprite& sprite() const { return m_sprite; }
    void SetSprite(Sprite s) { m_sprite = std::move(s); }
    void SetShape(SpriteShape s) { m_sprite.shape = s; }

    [[nodiscard]] ImageFillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(ImageFillMethod m) { m_fillMethod = m; }
    /// 0..1 of the picture shown (clamped); only with a fill method.
    [[nodiscard]] float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f) { m_fillAmount = math::Clamp01(f); }
    /// Where the fill starts: Horizontal left 0 / right 1; Vertical bottom 0 / top 1;
    /// Radial360 bottom 0, right 1, top 2, left 3.
    [[nodiscard]] int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    /// Radial fills turn clockwise (as seen on screen) by default.
    bool fillClockwise = true;
    /// Above 0, the drawn fill eases towards fillAmount() with this time constant (real seconds),
    /// so a gauge fills smoothly while fillAmount() stays the value set; 0 draws it at once.
    float fillFollowSeconds = 0;
    /// The share drawn at the last frame drawn (fillAmount() before the first).
    [[nodiscard]] float shownFillAmount() const { return m_shownFill < 0 ? m_fillAmount : m_shownFill; }
    /// Touches hit this image.
    bool raycastTarget = true;

    /// Draws into a rectangle of the element's own space, mapped to device pixels.
    void Draw(DrawContext& ctx, const UILocalRect& rect, const Affine2& toDevice, float alpha);

private:
    /// The fill to draw now, eased from the last one drawn.
    float FollowFill();

    Color m_color = Color::White();
    Sprite m_sprite;
    ImageFillMethod m_fillMethod = ImageFillMethod::None;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    float m_shownFill = -1; // none drawn yet
    double m_shownAt = 0;
    // Reused from frame to frame.
    std::vector<Vec2> m_points, m_clipA, m_clipB;
    std::vector<int> m_firsts, m_counts;
    std::vector<Color> m_shades;
};

} // namespace bc
