#pragma once
#include "gameplay/ColorGradient.h"
#include "gameplay/ObstacleVisual.h"
#include "platform/core/Ref.h"

namespace bc {

class ShapeRenderer;

/// A flat visual whose background takes its colour from a gradient at the visual's IndexColor.
class ObstacleVisual2D : public ObstacleVisual {
public:
    ColorGradient m_color;
    /// The background; may be absent.
    Ref<ShapeRenderer> m_spriteBackground;

    /// The background's colour = m_color at IndexColor (`_value` is not used).
    void InitColor(int _value) override;
    /// The colour InitColor gave the background (white before).
    [[nodiscard]] Color BackgroundColor() const { return m_backgroundColor; }

private:
    Color m_backgroundColor = Color::White();
};

} // namespace bc
