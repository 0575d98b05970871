/*
 * Turns queued ball requests into pooled balls at a limited rate and takes them back when they
 * leave the play area. RequestBall only queues; the repeating Cron job takes a ball from the pool,
 * sets it up and runs the request's callback. Each physics step then updates the enabled balls and
 * recycles those reported as outside. Queued requests and locked pool members share one limit,
 * which is why both are counted before a request is accepted.
 */
#include "gameplay/BallManager.h"

#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/QualityController.h"
#include "meta/ShopManager.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"

namespace bc {

namespace {
// From this many locked pool members on, the stopped-ball watch stops waiting for moving balls.
constexpr int kMovingBallLockLimit = 30;
// Compared with a squared length, which saves a square root; it equals a speed of about 0.22 units
// per second.
constexpr float kMovingSqrSpeed = 0.05f;
/// Game seconds within Ball::kRestRadius of one point after which a ball counts as resting.
constexpr double kRestingAfterSeconds = 1.5;
} // namespace

void BallManager::Awake()
{
    SingletonMB::Awake();
    m_PoolStateManager = gameObject().GetComponent<PoolStateManager>();
    m_QualityConfig = QualityController::CurrentOrDefault();
    StartPoolSize = m_MaxPoolSize = m_QualityConfig.NbBallMax;
    m_MaxBallPerFrame = m_QualityConfig.NbBallPerCron;
    // The queue never holds more than the limit (RequestBall refuses beyond it): no growth in play.
    m_BallRequests.Reserve(size_t(std::max(m_MaxPoolSize, 0)) + 1);
    _ballsToDeactivate.reserve(size_t(std::max(m_MaxPoolSize, 0)));
    // Only collects the ball; FixedUpdate recycles the list once its walk over the pool is done.
    allBallsChecked = [this](Ball& ball) { _ballsToDeactivate.push_back(&ball); };
    // Must be saved before UseSkin overwrites m_BallPrefab, as it is the fallback for a missing
    // skin or one without a template.
    m_ownBallPrefab = m_BallPrefab;
    // Picks the template and materials first, because CreatePool builds the balls from
    // m_BallPrefab.
    UseSkin(EquippedSkin());
    CreatePool();
    if (RemoteConfigLoader::PhysicsSettings.UseOverride)
        engine().time().setFixedDeltaTime(RemoteConfigLoader::PhysicsSettings.StartOverrideValue);
}

void BallManager::CreatePool()
{
    PoolStateManager* owner = m_PoolStateManager.Get();
    if (!owner) {
        Log::Error("BallManager needs a PoolStateManager on its object; no ball can be created");
        return;
    }
    m_Pool = owner->CreatePool<Ball>(m_BallPrefab, StartPoolSize);
}

ItemPtr BallManager::EquippedSkin() const
{
    if (!RemoteConfigLoader::DrawerShopConfig.Enabled) return nullptr;
    ShopManager* shop = ShopManager::Instance();
    return shop ? shop->CurrentlySelected(ItemType::Ball) : nullptr;
}

void BallManager::UseSkin(ItemPtr skin)
{
    m_poolSkin = std::move(skin);
    m_BallPrefab = m_poolSkin && m_poolSkin->Prefab ? m_poolSkin->Prefab : m_ownBallPrefab;
    const ShopManager* shop = ShopManager::Instance();
    const ItemPtr def = shop ? shop->GetDefault(ItemType::Ball) : nullptr;
    // The shop's default skin may still supply the template, but it counts as plain here, so its
    // balls keep the material they came with.
    m_useBallMaterials = m_poolSkin && m_poolSkin != def;
    BallMaterials = m_useBallMaterials ? m_poolSkin->Materials : std::vector<std::shared_ptr<Material>>{};
}

void BallManager::Start()
{
    ReduceCollision(false);
    if (ShopManager* shop = ShopManager::Instance())
        m_skinChanged = shop->OnSkinChanged.Subscribe([this] { ChangeBallSkin(); });
    // Serves one batch at once; the repeating job starts only a full period later.
    Cron();
    // A frequency of zero or less falls back to 0.1 seconds.
    const double period = m_QualityConfig.CronFrequency > 0 ? m_QualityConfig.CronFrequency : 0.1;
    m_cron = InvokeRepeating([this] { Cron(); }, period, period);
}

bool BallManager::RequestBall(BallRequest request)
{
    if (NbBallToRequest() <= 0) return false;
    ++m_NbBallRequested;
    m_BallRequests.Enqueue(std::move(request));
    return true;
}

void BallManager::RemoveBall(Ball& _Ball)
{
    _Ball.SetPoolObjectState(PoolObjectState::ReadyToEnable);
}

bool BallManager::IsBallInGame() const
{
    return m_Pool && m_Pool->NbActiveInstance() > 0;
}

int BallManager::NbBallToRequest() const
{
    // With a limit of 600, 20 requests pending and 570 members locked, 10 more are accepted.
    return m_MaxPoolSize - m_NbBallRequested - (m_Pool ? m_Pool->NbLockInstance() : 0);
}

int BallManager::BallLayer()
{
    if (ballLayers.empty()) return gameObject().layer;
    // The index advances before it is used, so from its initial 0 the first ball gets element 1,
    // and element 0 follows the last one.
    if (++m_BallLayerIndex >= int(ballLayers.size())) m_BallLayerIndex = 0;
    return ballLayers[size_t(m_BallLayerIndex)];
}

void BallManager::Cron()
{
    if (!m_Pool) return;
    int n = 0;
    while (!m_BallRequests.Empty() && n < m_MaxBallPerFrame) {
        // Tested before dequeuing, so a request that finds the pool full stays in the queue for a
        // later run.
        if (m_Pool->NbLockInstance() >= m_MaxPoolSize) break; // full: the rest waits for returns
        BallRequest request = m_BallRequests.Dequeue();
        Ball* ball = m_Pool->CreatePoolable({});
        if (!ball) break;
        // Has to come before the position is set, since it moves the ball to the top of the scene
        // and would undo the requested place.
        ball->Reset();
        ball->transform().SetPosition(request.Pos());
        ball->gameObject().layer = BallLayer();
        ball->transform().SetLocalScale(Vec3::One() * m_QualityConfig.BallRadius);
        ball->Init();
        if (m_useBallMaterials && !BallMaterials.empty())
            if (ShapeRenderer* mesh = ball->_mesh.Get())
                mesh->SetSharedMaterial(BallMaterials[size_t(Random::Range(0, int(BallMaterials.size())))]);
        if (GameManager* gm = GameManager::Instance()) gm->AddActiveBall(*ball);
        ++n;
        // Runs last, so the callback receives a ball already placed, scaled and counted as active,
        // and a ball value it sets is not overwritten by Reset.
        if (request.OnBallCreated()) request.OnBallCreated()(*ball);
    }
    m_NbBallRequested -= n;
}

void BallManager::FixedUpdate()
{
    if (!m_Pool) return;
    _ballsToDeactivate.clear();
    int count = 0;
    const double now = engine().time().time();
    m_Pool->ForEachEnabled([&](Ball& ball) {
        ++count;
        ball.UpdateTrail(now);
        ball.TrackRest(now);
        ball.DoChecks(allBallsChecked);
    });
    const PhysicsSettings& physics = RemoteConfigLoader::PhysicsSettings;
    if (physics.UseAdaptive) {
        // The share of MaxBalls in play, capped at 1, blends the physics step from StartQuality to
        // EndQuality: 50 balls out of 200 give a quarter of the way. If MaxBalls is not positive,
        // a single ball is enough for EndQuality.
        const float t = physics.MaxBalls > 0 ? math::Clamp01(float(count) / float(physics.MaxBalls))
                                             : (count > 0 ? 1.0f : 0.0f);
        engine().time().setFixedDeltaTime(physics.StartQuality +
                                          (physics.EndQuality - physics.StartQuality) * t);
    }
    // Recycling waits until the walk has ended, so this step changes no ball's pool state while
    // the pool is being iterated.
    for (Ball* ball : _ballsToDeactivate)
        ball->SetPoolObjectState(PoolObjectState::ReadyToEnable);
    _ballsToDeactivate.clear();
}

bool BallManager::HasEnabledMovingBall()
{
    if (!m_Pool || m_Pool->NbLockInstance() >= kMovingBallLockLimit) return false;
    bool moving = false;
    const double now = engine().time().time();
    m_Pool->ForEachEnabled([&](Ball& ball) {
        // A ball without a body counts as not moving.
        const Rigidbody2D* rb = ball.m_Rigidbody.Get();
        // A ball that jitters in one place (on a sagging wall, against a ledge, in a corner) is
        // resting, whatever its speed says: waiting for it would hold the step up for good.
        moving = rb && rb->velocity().SqrLength() >= kMovingSqrSpeed &&
                 ball.SecondsAtRest(now) < kRestingAfterSeconds;
        return moving;
    });
    return moving;
}

void BallManager::ReduceCollision(bool _IsIgnoring)
{
    PhysicsWorld* physics = engine().GetModule<PhysicsWorld>();
    if (!physics) return;
    for (int layer : ballLayers)
        physics->IgnoreLayerCollision(layer, layer, _IsIgnoring);
}

void BallManager::ChangeBallSkin()
{
    ItemPtr skin = EquippedSkin();
    // Any change of an equipped skin lands here, a cup's too, and so does the first equip of a fresh
    // install: only a new ball template rebuilds anything.
    if (skin == m_poolSkin) return;
    // Sets m_BallPrefab, which both branches below read, so it has to run first.
    UseSkin(std::move(skin));
    if (m_Pool)
        m_Pool->ChangeTemplate(m_BallPrefab);
    else
        CreatePool();
}

} // namespace bc
