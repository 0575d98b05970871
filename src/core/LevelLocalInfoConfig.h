#pragma once

namespace bc {

/// Layout proportions of one level; the layout uses these defaults when given none.
struct LevelLocalInfoConfig {
    /// Height of a row relative to the gap between rows.
    float m_RatioHauteurMultiplicateurBifurcetion = 1;
    /// Thickness of pattern walls and pachinko poles, and height of the blades.
    float m_widthPatternWall = 0.5f;
};

} // namespace bc
