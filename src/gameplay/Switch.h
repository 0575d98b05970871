#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;
class ParticleBurst;
class TweenAnimation;

/// The button on a deletable obstacle: switching it on plays its effect and its animation.
class Switch : public Component {
public:
    /// Particles emitted by SwitchOn.
    static constexpr int kActivationParticles = 24;

    Ref<GameObject> m_Handle;
    /// Hidden until the switch goes on.
    Ref<ParticleBurst> m_ActivationPS;
    /// The "PlayerSwitchOn" animation of the handle.
    Ref<TweenAnimation> m_ActivationAnimation;

    /// Shows and plays the effect, plays the animation, then waits `animationTime` seconds (game
    /// time) and ends: a caller may await it.
    Task SwitchOn(float animationTime);

protected:
    void Start() override;
};

} // namespace bc
