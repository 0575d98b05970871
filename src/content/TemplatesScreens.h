#pragma once

namespace bc {

class GameObject;

// The screens around a level, each on its own canvas.
void BuildMainMenuView(GameObject& root);
void BuildWinView(GameObject& root);
void BuildLoseView(GameObject& root);
/// The win screen's travelling star: a picture on a child "N2" that bends the flight.
void BuildTravellingStar(GameObject& root);

} // namespace bc
