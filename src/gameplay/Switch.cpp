/*
 * Keeps a switch's particle effect hidden until SwitchOn, which must activate the particle object
 * before emitting and holds its awaiting caller while the effects play.
 */
#include "gameplay/Switch.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleBurst.h"
#include "platform/tween/TweenAnimation.h"

namespace bc {

void Switch::Start()
{
    if (ParticleBurst* ps = m_ActivationPS.Get()) {
        ps->Clear();
        ps->gameObject().SetActive(false);
    }
}

Task Switch::SwitchOn(float animationTime)
{
    if (ParticleBurst* ps = m_ActivationPS.Get()) {
        ps->gameObject().SetActive(true);
        ps->Emit(kActivationParticles);
    }
    if (TweenAnimation* animation = m_ActivationAnimation.Get()) animation->Play();
    co_await wait(animationTime);
}

} // namespace bc
