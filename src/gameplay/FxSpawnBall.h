#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class WorldText;

/// Part of the ball-spawn effect object: holds its text; no behaviour of its own.
class FxSpawnBall : public Component {
public:
    /// Shows how many balls were added.
    Ref<WorldText> m_TextAddBalls;
};

} // namespace bc
