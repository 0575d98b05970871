#pragma once

namespace bc {

class GameObject;

/// The interface over the level in play, on its own screen canvas: the in-game display (top band:
/// replay button, level title with the score gauge and its stars, coins; feedback texts; the bonus
/// banner; the speed-up button's place), the fever gauge (hidden) and the flying-coin layer.
/// Only the replay button takes touches.
void BuildInGameInterface(GameObject& root);

} // namespace bc
