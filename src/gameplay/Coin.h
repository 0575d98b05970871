#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

namespace bc {

/// A collectible coin. Its float values are editor-set for its idle animation.
class Coin : public Component {
public:
    Vec3 m_Offset{};
    float m_Frequence = 1.0f;
    float timing = 1.0f;
    float amplitude = 0.25f;
    /// Easing of the idle animation.
    Ease EaseType = Ease::InOutSine;
    /// Effect spawned when grabbed; may be empty.
    Template m_Fx;

    /// Spawns the effect at the coin, a light haptic impact, and removes the coin.
    void Grabbed();
};

} // namespace bc
