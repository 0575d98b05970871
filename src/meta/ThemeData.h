#pragma once
#include "gameplay/ColorGradient.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

#include <memory>
#include <string>

namespace bc {

/// One visual theme: the colours and materials a level is drawn in. Content from themes.json; the
/// materials are shared by every renderer that is given them, so recolouring one recolours the
/// whole level at once.
struct ThemeData {
    /// The theme's name in themes.json (messages and level pictures).
    std::string name;
    Color m_ColorIndestructible; ///< carried; nothing reads it
    /// Clear colour of the main camera in the classic rotation.
    Color m_ColorBackground;
    /// Tint of the shared decor material in the classic rotation.
    Color m_ColorDecorLevel;
    ColorGradient m_ColorBumper; ///< carried; nothing reads it
    /// Walls, slides, level borders, pattern walls and the final bucket.
    std::shared_ptr<Material> WallMaterial;
    /// The level's back decor.
    std::shared_ptr<Material> DecorFondMaterial;
    /// The pin of a spinning blade, in the cohort "AB_ZoningTheme" only.
    std::shared_ptr<Material> PinMaterial;
    std::shared_ptr<Material> SpinningBladeMaterial;
    /// The background drawn behind the level, in the zoning and bonus-level paths.
    std::shared_ptr<Material> BackgroundMaterial;
};

} // namespace bc
