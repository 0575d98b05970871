#include "player/MultiplierBucket.h"

#include "gameplay/Ball.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/WorldText.h"
#include "player/FinalBallBucket.h"

#include <string>

namespace bc {

namespace {
// The effect restarts at most this often, so a stream of balls does not keep cutting it short.
constexpr double kEffectRestartSeconds = 0.2;
constexpr int kEffectParticles = 12;
} // namespace

void MultiplierBucket::Start()
{
    if (!_multiplierText) return;
    // Appended rather than "X" + …: g++ 12 warns falsely (-Wrestrict) on that form when optimising.
    std::string text = std::to_string(Multiplier);
    text.insert(text.begin(), 'X');
    _multiplierText->SetText(text);
}

void MultiplierBucket::ActivateObstacle(Ball& _ball)
{
    GameObject& object = _ball.gameObject();
    // Two slots touched in one step must not credit the same ball twice.
    if (object.tag != "Ball" || object.IsDestroyed()) return;
    if (FinalBallBucket* bucket = _bucket.Get()) bucket->ForceReceiveBall(_ball, Multiplier);
    engine().Destroy(object);
    const double now = engine().time().time();
    if (now - lastEffectTime > kEffectRestartSeconds) {
        if (ParticleBurst* fx = _system.Get()) {
            fx->Clear();
            fx->Emit(kEffectParticles);
        }
        lastEffectTime = now;
    }
}

} // namespace bc
