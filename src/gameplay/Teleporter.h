#pragma once
#include "gameplay/Obstacle.h"

namespace bc {

class SoundManager;

/// One of a pair: balls entering it reappear in the other one, at the same relative x.
class Teleporter : public Obstacle {
public:
    using Obstacle::Init; // the level builder calls the overload below
    Ref<Teleporter> m_TeleporterLinked;
    Ref<GameObject> m_N1; ///< scaled to the teleporter's size
    /// Entries it still accepts; after them balls fall through untouched.
    int m_maxAmountBall = 100;
    /// Found at creation.
    Ref<SoundManager> m_SoundManager;

    void Init(Vec2 _Size, Teleporter& _OtherTeleporter);

    /// Every entry counts and plays the effects; the ball moves to the linked teleporter unless it
    /// was already teleported since its last reset or release (a ball just arrived stays put).
    void ActivateObstacle(Ball& _ball) override;

protected:
    void Awake() override;
};

} // namespace bc
