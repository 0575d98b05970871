#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;
class ParticleBurst;

/// The fever's mark on the bucket that catches the balls: a glow that throbs and sparks that keep
/// rising from it for as long as it lives (the fever ending destroys it when the step ends).
class FeverFx : public Component {
public:
    /// The glow; it pulses between its own scale and `m_GlowPulse` times it.
    Ref<GameObject> m_Glow;
    float m_GlowPulse = 1.2f;
    /// Seconds of one swell of the glow.
    float m_PulseSeconds = 0.25f;
    Ref<ParticleBurst> m_Sparks;
    /// Sparks thrown every `m_SparkPeriod` seconds of game time.
    int m_SparksPerBurst = 3;
    float m_SparkPeriod = 0.1f;

protected:
    void Start() override;
};

} // namespace bc
