#pragma once
#include "gameplay/Ball.h"
#include "gameplay/Pool.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

#include <memory>

namespace bc {
// The tests have a namespace bc::test of their own.
namespace probe {

/// A load test of the ball pool: a pool of its own, a ball requested every 0.05 s 20 units above
/// the spawn point, and a trigger on the same object that hands every ball it catches back to
/// the pool. Place it over a 2D trigger collider (the catcher) in a scene with a PoolStateManager.
class test : public Component {
public:
    static constexpr int kPoolSize = 200;
    static constexpr double kRequestPeriod = 0.05;
    /// Height above the spawn point at which balls appear.
    static constexpr float kDropHeight = 20;

    Template m_BallPrefab;
    /// The scene point under which balls appear (editor-set); this object when unset.
    Ref<GameObject> m_SpawnPosition;
    std::unique_ptr<Pool<Ball>> m_BallPool;

    /// Takes a ball from the pool at the spawn point plus (u, 20, 0), u uniform in -1 .. 1.
    void RequestBall();

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Start() override;
};

} // namespace probe
} // namespace bc
