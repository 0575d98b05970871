/*
 * Maps a text's canvas-unit settings to device pixels, lays the text out and draws it. Draw and
 * MeasureFit both start from RequestFor, so a measurement uses the same sizes, box and wrap width
 * as a draw. Draw keeps its last layout with the inputs it was made for and asks the TextRenderer
 * for another once one of them differs; MeasureFit is const and leaves that cache alone.
 */
#include "platform/ui/UIText.h"
#include "platform/detail/TextRenderer.h"

#include "platform/detail/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace bc {

void UIText::SetText(std::string text)
{
    m_text = std::move(text);
}

UIText::Request UIText::RequestFor(const UILocalRect& rect, const Affine2& toDevice) const
{
    Request r;
    // Rasterised at the size it shows (scales included), so it stays sharp; the sizes a pulse
    // goes through are cached after the first one.
    r.pixelSize = static_cast<int>(std::lround(m_fontSize * toDevice.ScaleY()));
    // The mapping may flip y, which makes the mapped min corner the lower one on screen. Corner
    // heights of 300 and 260 become a box at y 260 with height 40.
    const Vec2 p0 = toDevice.Apply(rect.min()), p1 = toDevice.Apply(rect.max());
    r.box = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    r.wrap = wordWrapping ? std::floor(rect.width * toDevice.ScaleX()) : 0.0f;
    const bool fitting = bestFit && r.box.width > 0 && r.box.height > 0;
    // With minSize 18 and a scale of 2 the lower bound is 36 pixels. The pixelSize test keeps the
    // clamp's upper bound from dropping below 1, and equal sizes tell the callers not to fit.
    r.minPixelSize =
        fitting && r.pixelSize >= 1
            ? std::clamp(static_cast<int>(std::lround(minSize * toDevice.ScaleY())), 1, r.pixelSize)
            : r.pixelSize;
    return r;
}

void UIText::Draw(DrawContext& ctx, const UILocalRect& rect, const Affine2& toDevice, float alpha)
{
    TextRenderer* tr = ctx.text();
    if (!tr || m_text.empty()) return;
    const Color c = m_color.WithAlpha(m_color.a * alpha);
    if (c.a <= 0.001f) return;
    const Request r = RequestFor(rect, toDevice);
    const int px = r.pixelSize, minPx = r.minPixelSize;
    if (px < 1) return;
    const float wrap = r.wrap;
    // Left at 0 without fitting, so a change of box size alone does not force a new layout.
    const float boxW = minPx < px ? r.box.width : 0,
                boxH = minPx < px ? r.box.height : 0; // only matter when fitting
    // The stored size starts at -1 and px is at least 1 here, so the first draw lays out. Colour
    // and alignment are not compared because they are passed to each draw.
    if (px != m_laidPixels || wrap != m_laidWrap || m_rightToLeft != m_laidRtl || m_style != m_laidStyle ||
        minPx != m_laidMinPixels || boxW != m_laidBoxWidth || boxH != m_laidBoxHeight ||
        m_text != m_laidText) {
        std::optional<TextFit> fit;
        if (minPx < px) fit = TextFit{boxW, boxH, minPx};
        m_layout = tr->Layout(m_text, px, m_style, m_rightToLeft, wrap, fit);
        m_laidText = m_text;
        m_laidPixels = px;
        m_laidWrap = wrap;
        m_laidRtl = m_rightToLeft;
        m_laidStyle = m_style;
        m_laidMinPixels = minPx;
        m_laidBoxWidth = boxW;
        m_laidBoxHeight = boxH;
    }
    const SDL_FRect box{r.box.x, r.box.y, r.box.width, r.box.height};
    tr->Draw(ctx, m_layout, box, m_alignment, c, 1.0f);
}

UIText::Fit UIText::MeasureFit(TextRenderer& tr, const UILocalRect& rect, const Affine2& toDevice) const
{
    const Request r = RequestFor(rect, toDevice);
    Fit f;
    f.boxWidth = r.box.width;
    f.boxHeight = r.box.height;
    f.pixelSize = r.pixelSize;
    f.minPixelSize = r.minPixelSize;
    if (r.pixelSize < 1 || m_text.empty()) {
        f.fits = true; // nothing is drawn
        return f;
    }
    const auto layOut = [&](int minPixels) {
        std::optional<TextFit> fit;
        if (minPixels < r.pixelSize) fit = TextFit{r.box.width, r.box.height, minPixels};
        return tr.MeasureLayout(m_text, r.pixelSize, m_style, m_rightToLeft, r.wrap, fit);
    };
    const auto inBox = [&](const TextLayout& l) {
        return TextRenderer::FitsBox(l, r.box.width, r.box.height);
    };
    f.layout = layOut(r.minPixelSize);
    f.fits = inBox(f.layout);
    if (!f.fits) {
        // Searches again down to 1 pixel to learn which size would do.
        const TextLayout smallest = layOut(1);
        f.fittingPixelSize = inBox(smallest) ? smallest.pixelSize : 0;
    }
    return f;
}

} // namespace bc
