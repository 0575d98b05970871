#pragma once
#include "gameplay/Obstacle.h"

namespace bc {

/// One of a pair: balls entering it reappear in the other one.
/// This side sizes the teleporter and links the pair; moving balls comes with its behaviour.
class Teleporter : public Obstacle {
public:
    using Obstacle::Init; // the level builder calls the overload below
    Ref<Teleporter> m_TeleporterLinked;
    Ref<GameObject> m_N1; ///< scaled to the teleporter's size
    int m_maxAmountBall = 100;

    void Init(Vec2 _Size, Teleporter& _OtherTeleporter);
};

} // namespace bc
