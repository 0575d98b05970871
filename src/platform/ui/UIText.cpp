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

void UIText::Draw(DrawContext& ctx, const UILocalRect& rect, const Affine2& toDevice, float alpha)
{
    TextRenderer* tr = ctx.text();
    if (!tr || m_text.empty()) return;
    const Color c = m_color.WithAlpha(m_color.a * alpha);
    if (c.a <= 0.001f) return;
    // Rasterised at the size it shows (scales included), so it stays sharp; the sizes a pulse
    // goes through are cached after the first one.
    const int px = static_cast<int>(std::lround(m_fontSize * toDevice.ScaleY()));
    if (px < 1) return;
    const Vec2 p0 = toDevice.Apply(rect.min()), p1 = toDevice.Apply(rect.max());
    const SDL_FRect box{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                        std::fabs(p1.y - p0.y)};
    const float wrap = wordWrapping ? std::floor(rect.width * toDevice.ScaleX()) : 0.0f;
    const bool fitting = bestFit && box.w > 0 && box.h > 0;
    const int minPx =
        fitting ? std::clamp(static_cast<int>(std::lround(minSize * toDevice.ScaleY())), 1, px) : px;
    const float boxW = minPx < px ? box.w : 0, boxH = minPx < px ? box.h : 0; // only matter when fitting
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
    tr->Draw(ctx, m_layout, box, m_alignment, c, 1.0f);
}

} // namespace bc
