#pragma once

namespace bc {

class GameObject;

/// The theme materials the level objects are given as they are built.
enum class ThemeMaterial { Wall, DecorFond, SpinningBlade, Pin };

/// Gives a freshly built object one of the current theme's materials: through the object's cohort
/// switch, or straight to its renderer for the pin. Before any theme is chosen the object keeps
/// its template's look.
void ApplyThemeMaterial(GameObject& object, ThemeMaterial material);

} // namespace bc
