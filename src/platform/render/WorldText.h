#pragma once
#include "platform/render/Renderable.h"
#include "platform/ui/TextLayout.h"

#include <string>

namespace bc {

/// A text in the world (a gate's number, a score over a cup), in the renderer's colour. Its
/// alignment places it around the object's position; sizes are world units and follow the
/// object's scale. Rich sprite tags and right-to-left work as in interface texts.
class WorldText : public Renderable {
public:
    [[nodiscard]] const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// Em height, world units.
    float fontSize = 1.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    FontStyle fontStyle = FontStyle::Bold;
    bool isRightToLeftText = false;
    /// Wrap width in world units (0: no wrapping).
    float wrapWidth = 0;
    /// A copy drawn under the text, shifted by shadowOffset (world units, scaled with the object),
    /// keeps it readable on any colour; none while the shadow is transparent.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{0.04f, -0.06f};

    bool GetWorldBounds(WorldBounds& out) const override;
    void DrawWorld(DrawContext& ctx) override;

private:
    std::string m_text;
    TextLayout m_layout;
    std::string m_laidText;
    int m_laidPixels = -1;
    float m_laidWrap = -1;
    bool m_laidRtl = false;
    FontStyle m_laidStyle = FontStyle::Normal;
    float m_laidPpu = 0;
};

} // namespace bc
