/*
 * Draws a string at an object's world position, laid out in device pixels and laid out again when
 * an input changes. DrawWorld turns font size, scale and pixels per unit into a pixel size,
 * refreshes the layout if needed, then draws shadow and text. GetWorldBounds estimates the extent
 * from that layout and the pixels per unit of the last draw.
 */
#include "platform/render/WorldText.h"
#include "platform/detail/TextRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/detail/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace bc {

bool WorldText::GetWorldBounds(WorldBounds& out) const
{
    if (m_text.empty()) return false;
    const Vec3 p = transform().position();
    const float s = std::max(std::fabs(transform().lossyScale().x), std::fabs(transform().lossyScale().y));
    // Before the first layout the size is a guess; afterwards the measured size.
    float r = (fontSize * 0.7f * float(m_text.size()) + fontSize * 1.5f) * s;
    // Pixels over pixels per unit gives world units: a 200 by 50 layout at 100 per unit gives r =
    // 2.5, while half its width is 1.
    if (m_laidPpu > 0 && !m_layout.empty()) r = (m_layout.width + m_layout.height) / m_laidPpu;
    // Generous: the alignment may put the text on either side of its position.
    out = {p.xy() - Vec2{r, r}, p.xy() + Vec2{r, r}, p.z};
    return true;
}

void WorldText::DrawWorld(DrawContext& ctx)
{
    TextRenderer* tr = ctx.text();
    if (!tr || m_text.empty()) return;
    const float ppu = ctx.pixelsPerUnit();
    const float s = std::fabs(transform().lossyScale().y);
    const int px = static_cast<int>(std::lround(fontSize * s * ppu));
    if (px < 1) return;
    const float wrap =
        wrapWidth > 0 ? std::floor(wrapWidth * std::fabs(transform().lossyScale().x) * ppu) : 0.0f;
    if (px != m_laidPixels || wrap != m_laidWrap || isRightToLeftText != m_laidRtl ||
        fontStyle != m_laidStyle || m_text != m_laidText) {
        m_layout = tr->Layout(m_text, px, fontStyle, isRightToLeftText, wrap);
        m_laidText = m_text;
        m_laidPixels = px;
        m_laidWrap = wrap;
        m_laidRtl = isRightToLeftText;
        m_laidStyle = fontStyle;
    }
    // Stored even when the layout is reused: at size 1, both 100.2 and 100.4 pixels per unit round
    // to 100 pixels.
    m_laidPpu = ppu;
    const SDL_FPoint c = ctx.WorldToDevice(transform().position().xy());
    if (shadowColor.a > 0) {
        const float a = shadowColor.a * color().a;
        // Device y grows downward, so a negative world offset lowers the shadow.
        tr->Draw(ctx, m_layout, {c.x + shadowOffset.x * s * ppu, c.y - shadowOffset.y * s * ppu, 0, 0},
                 alignment, shadowColor.WithAlpha(a), 1.0f);
    }
    tr->Draw(ctx, m_layout, {c.x, c.y, 0, 0}, alignment, color(), 1.0f);
}

} // namespace bc
