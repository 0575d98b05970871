#pragma once

namespace bc {

class GameObject;

/// The theme materials the level objects are given as they are built.
enum class ThemeMaterial { Wall, DecorFond, SpinningBlade, Pin };

/// Gives a freshly built object one of the current theme's materials. Does nothing yet: objects keep
/// their template colours until the themes exist (listed with the other waiting hooks in the README).
void ApplyThemeMaterial(GameObject& object, ThemeMaterial material);

} // namespace bc
