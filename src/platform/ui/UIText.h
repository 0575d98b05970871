#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIRect.h"

#include <string>

namespace bc {

class DrawContext;
class TextRenderer;

/// An interface text: rich text with inline sprite tags (the coin), aligned in its element's
/// rectangle, wrapped at its width, shrunk to fit it, optionally right to left. Laid out again only when
/// something that matters changes; drawing an unchanged text is a blit per run.
class UIText : public Component {
public:
    [[nodiscard]] const std::string& text() const { return m_text; }
    void SetText(std::string text);
    /// Font size in canvas units (the em height).
    [[nodiscard]] float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    [[nodiscard]] Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    [[nodiscard]] float alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }
    [[nodiscard]] TextAlignment alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment a) { m_alignment = a; }
    /// Runs are placed from right to left (words of right-to-left scripts are always shaped so).
    [[nodiscard]] bool isRightToLeftText() const { return m_rightToLeft; }
    void SetIsRightToLeftText(bool rtl) { m_rightToLeft = rtl; }
    [[nodiscard]] FontStyle fontStyle() const { return m_style; }
    void SetFontStyle(FontStyle s) { m_style = s; }
    /// Wrap words at the rectangle's width.
    bool wordWrapping = true;
    /// Shrink the text, down to minSize, when at fontSize a line would be wider than the rectangle or
    /// the lines taller than it (a long German or Russian label in a button). A text that fits, or an
    /// element without a rectangle, keeps fontSize.
    bool bestFit = true;
    /// The smallest size best fit may choose, canvas units (never above fontSize).
    float minSize = 18;
    /// Touches hit this text.
    bool raycastTarget = true;

    /// The layout of the last draw (pixel units of that draw; its pixelSize is the size best fit chose).
    [[nodiscard]] const TextLayout& layout() const { return m_layout; }

    /// Draws into a rectangle of the element's own space, mapped to device pixels.
    void Draw(DrawContext& ctx, const UILocalRect& rect, const Affine2& toDevice, float alpha);

    /// How the text would sit in a rectangle, measured as Draw lays it out but with nothing drawn,
    /// rasterised or kept (a screen can be checked before it shows). Pixel units of that mapping.
    struct Fit {
        TextLayout layout; ///< no bitmaps; its pixelSize is the size best fit chose
        float boxWidth = 0, boxHeight = 0;
        int pixelSize = 0;    ///< fontSize mapped
        int minPixelSize = 0; ///< minSize mapped, the smallest best fit may choose (pixelSize without it)
        /// Every line within the box's width and all of them within its height.
        bool fits = false;
        /// When it does not fit: the largest size at which it would (below minPixelSize; 0 for none).
        int fittingPixelSize = 0;
    };
    [[nodiscard]] Fit MeasureFit(TextRenderer& tr, const UILocalRect& rect, const Affine2& toDevice) const;

private:
    // What a layout is asked for in a rectangle mapped to device pixels.
    struct Request {
        int pixelSize = 0, minPixelSize = 0;
        float wrap = 0;
        UILocalRect box; ///< device pixels, y down
    };
    [[nodiscard]] Request RequestFor(const UILocalRect& rect, const Affine2& toDevice) const;

    std::string m_text;
    float m_fontSize = 36;
    Color m_color = Color::White();
    TextAlignment m_alignment = TextAlignment::MiddleCenter;
    bool m_rightToLeft = false;
    FontStyle m_style = FontStyle::Normal;
    TextLayout m_layout;
    // What the layout was made for.
    std::string m_laidText;
    int m_laidPixels = -1;
    float m_laidWrap = -1;
    bool m_laidRtl = false;
    FontStyle m_laidStyle = FontStyle::Normal;
    int m_laidMinPixels = -1;
    float m_laidBoxWidth = -1, m_laidBoxHeight = -1;
};

} // namespace bc
