#pragma once

namespace bc {

class GameObject;

/// The fever's mark on the receiving bucket (placed at the bucket's rim): a throbbing glow around
/// the cup and sparks rising from it (FeverFx), until the fever ending destroys it.
void BuildFeverFx(GameObject& root);

/// The speed-up button on its holder: the holder gets the FSSpeedUp, the button (hidden) a round
/// face with a fast-forward sign and "SPEED UP". Only the button takes touches.
void BuildSpeedUpButton(GameObject& holder);

} // namespace bc
