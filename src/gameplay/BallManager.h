#pragma once
#include "core/GameLayers.h"
#include "core/SingletonMB.h"
#include "device/QualityConfig.h"
#include "gameplay/Ball.h"
#include "gameplay/BallRequest.h"
#include "gameplay/BallRequestQueue.h"
#include "gameplay/Pool.h"
#include "gameplay/PoolStateManager.h"
#include "meta/Item.h"

#include <functional>
#include <memory>
#include <vector>

namespace bc {

class Material;

/// The only way balls come into play. Callers queue a BallRequest; a periodic job (Cron) turns
/// at most m_MaxBallPerFrame requests per run into balls taken from a bounded pool, so bursts
/// become a stream and the number of physical balls stays under the quality tier's limit.
/// Each physics step it recycles balls that left the play area and, when configured, adapts the
/// physics step to the number of balls. Balls get the four ball layers in turn.
class BallManager : public SingletonMB<BallManager> {
public:
    /// The pool owner, found on the same object at creation.
    Ref<PoolStateManager> m_PoolStateManager;
    /// Pending requests, oldest first.
    BallRequestQueue m_BallRequests;
    /// Ball template of the pool (editor-set; the equipped ball skin's when the drawer shop is on).
    Template m_BallPrefab;
    /// Balls created up front: the tier's NbBallMax once created.
    int StartPoolSize = 600;
    /// Ball limit: the tier's NbBallMax.
    int m_MaxPoolSize = 600;
    /// Requests served per Cron run: the tier's NbBallPerCron.
    int m_MaxBallPerFrame = 3;
    /// Position in ballLayers of the last layer given out.
    int m_BallLayerIndex = 0;
    /// Requests accepted and not yet served.
    int m_NbBallRequested = 0;
    std::unique_ptr<Pool<Ball>> m_Pool;
    QualityConfig m_QualityConfig;
    /// Random ball materials used with a non-default ball skin: the equipped skin's body colours.
    std::vector<std::shared_ptr<Material>> BallMaterials;
    /// Physics layers given to balls in turn.
    std::vector<int> ballLayers{GameLayers::BallLayers.begin(), GameLayers::BallLayers.end()};
    /// Per-step collection of the balls that left the play area.
    std::function<void(Ball&)> allBallsChecked;
    std::vector<Ball*> _ballsToDeactivate;

    /// Queues a ball at `request.Pos()`; false (and nothing queued) when no more balls may be
    /// requested. The ball appears at a later Cron run; its callback then receives it.
    bool RequestBall(BallRequest request);
    /// Returns a ball to the pool.
    void RemoveBall(Ball& _Ball);
    /// Some pool member counts as active.
    [[nodiscard]] bool IsBallInGame() const;
    /// False whenever 30 or more pool members are locked; otherwise whether a ball in play moves
    /// (squared speed at least 0.05).
    [[nodiscard]] bool HasEnabledMovingBall();
    /// Switches collisions of each ball layer with itself off (true) or on (false). Pairs of
    /// different ball layers keep the project's layer matrix.
    void ReduceCollision(bool _IsIgnoring);
    /// Follows the equipped ball skin (drawer shop on): when its template really changed, the free
    /// balls are rebuilt from it at once and the balls in play when they come back, so a skin
    /// equipped in the menu never takes away the first balls while they fall.
    void ChangeBallSkin();
    /// The ball skin the pool is built from; null while the manager's own template is used.
    [[nodiscard]] const ItemPtr& PoolSkin() const { return m_poolSkin; }

    /// Requests waiting in the queue.
    [[nodiscard]] int NbBallRequested() const { return int(m_BallRequests.Count()); }
    /// How many more requests would be accepted (may be negative).
    [[nodiscard]] int NbBallToRequest() const;
    /// The next ball layer in turn: 13, 14, 15, 9, 13, ... with the default layers.
    int BallLayer();
    /// The periodic creation job: serves up to m_MaxBallPerFrame queued requests.
    void Cron();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void CreatePool();
    /// The equipped ball skin when the drawer shop is on, else null.
    [[nodiscard]] ItemPtr EquippedSkin() const;
    void UseSkin(ItemPtr skin);
    CoroutineHandle m_cron;
    Template m_ownBallPrefab;
    ItemPtr m_poolSkin;
    /// A non-default skin is equipped: each new ball takes one of BallMaterials.
    bool m_useBallMaterials = false;
    Connection m_skinChanged;
};

} // namespace bc
