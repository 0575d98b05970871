/*
 * Starts two endless effects and leaves them running: a yoyo scale tween on the glow and a
 * repeating burst of sparks.
 */
#include "player/FeverFx.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleBurst.h"
#include "platform/tween/Tweens.h"

namespace bc {

void FeverFx::Start()
{
    if (GameObject* glow = m_Glow.Get())
        Tweens::Scale(*glow, glow->transform().localScale() * m_GlowPulse, m_PulseSeconds)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    const Ref<ParticleBurst> sparks = m_Sparks;
    if (sparks && m_SparkPeriod > 0) {
        // The callback keeps this copy, so changing m_SparksPerBurst after Start has no effect on
        // bursts already scheduled.
        const int count = m_SparksPerBurst;
        (void)InvokeRepeating(
            [sparks, count] {
                if (ParticleBurst* p = sparks.Get()) p->Emit(count);
            },
            0, m_SparkPeriod);
    }
}

} // namespace bc
