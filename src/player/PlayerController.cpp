/*
 * Reads the pointer each frame and turns it into orders for the controlled bucket: a press tips it
 * and starts a pour, a held pointer drags it. A pour is a coroutine that asks the ball pool for at
 * most one ball per interval; the bucket's counts drop in the callback, once the ball exists. Game
 * start sets the travel range, a completed step takes control away, and the next step swaps the
 * bucket and gives control back later. m_CanMove gates presses and drags, not a pour under way,
 * which has its own end test.
 */
#include "player/PlayerController.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigLoader.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/BallRequest.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/BallBucket.h"
#include "player/FSSpeedUp.h"
#include "views/InGameView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace bc {

namespace {
constexpr float kTipAngle = -90;
constexpr float kTipSeconds = 0.5f;
constexpr float kRightSeconds = 0.6f;
constexpr double kPourDelay = 0.5;
constexpr float kSpeedUpTimer = 10;
constexpr float kControlBackDelay = 1.5f;
} // namespace

void PlayerController::Awake()
{
    SingletonMB<PlayerController>::Awake();
    m_GameManager = GameManager::Instance();
    m_GeneralManager = GeneralManager::Instance();
    // Managers are looked up once, here: one that has no instance yet is skipped and its events go
    // unheard.
    if (GameManager* gm = m_GameManager.Get()) {
        m_onNextStep = gm->OnNextStep.Subscribe([this] { OnNextStep(); });
        m_onStepCompleted = gm->OnStepCompleted.Subscribe([this] { OnStepCompleted(); });
    }
    if (GeneralManager* general = m_GeneralManager.Get())
        m_onGameStart = general->OnGameStart.Subscribe([this] { OnGameStart(); });
}

void PlayerController::Start()
{
    m_CanMove = true;
    m_CanInteractWithObstacle = InteractiveObstaclesAllowed();
}

bool PlayerController::InteractiveObstaclesAllowed() const
{
    return RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough();
}

bool PlayerController::IsPlaying() const
{
    const GeneralManager* general = m_GeneralManager.Get();
    return general && general->m_GameState == GameStateList::playing;
}

Input* PlayerController::input() const
{
    return engine().GetModule<Input>();
}

const ScreenProjector* PlayerController::projector() const
{
    return m_CameraPointToWorld.Get();
}

// --- timed control ---------------------------------------------------------------------------

Task PlayerController::SetControl(bool _CanMove, float _delay)
{
    if (_delay > 0)
        co_await wait(_delay);
    else
        co_await nextFrame();
    m_CanMove = _CanMove;
}

// Each call starts its own sequence and stops no earlier one, so with overlapping calls the last
// to run out decides.
void PlayerController::StartSetControl(bool _CanMove, float _delay)
{
    StartCoroutine(SetControl(_CanMove, _delay));
}

void PlayerController::CanGrabExtraBalls()
{
    if (BallBucket* bucket = m_BallBucketControlled.Get()) bucket->m_IsReceivingExtraBalls = true;
    StartSetControl(false, 0);
}

void PlayerController::CanNotGrabExtraBalls()
{
    if (BallBucket* bucket = m_BallBucketControlled.Get()) bucket->m_IsReceivingExtraBalls = false;
}

Ball* PlayerController::GetNextBall() const
{
    const BallBucket* bucket = m_BallBucketControlled.Get();
    if (!bucket || bucket->m_BallInsideList.empty()) return nullptr;
    return bucket->m_BallInsideList.front().Get();
}

// --- touches ---------------------------------------------------------------------------------

bool PlayerController::IsPointerOverUIElement() const
{
    const Input* in = input();
    return in && in->IsPointerOverInterface();
}

bool PlayerController::ClickedOnSafeArea() const
{
    const Input* in = input();
    return in && IsOnLevel(in->pointerPosition());
}

bool PlayerController::IsOnLevel(Vec2 screen) const
{
    const Input* in = input();
    if (!in) return false;
    if (in->ScreenRaycast(screen, kRayLength, LayerMask::Of(GameLayers::NoStartArea))) return false;
    return !in->IsOverInterface(screen);
}

Vec3 PlayerController::ScreenToWorldRay() const
{
    const Input* in = input();
    if (!in) return VectorNull;
    // A miss returns VectorNull, which callers must test for: used as a point, its x of -100000
    // would throw the bucket to the edge of its range.
    const auto hit = in->ScreenRaycast(in->pointerPosition(), kRayLength, m_ClickMask, projector());
    return hit ? hit->point : VectorNull;
}

void PlayerController::Update()
{
    const Input* in = input();
    if (!in) return;
    const bool down = in->GetPointerDown();
    if (m_CanInteractWithObstacle) {
        // The touches go to the step's interactive obstacles until one lands on the level.
        if (!(down && ClickedOnSafeArea())) return;
        // The press that ends the obstacle phase falls through to PressDown in this same frame.
        m_CanInteractWithObstacle = false;
    }
    if (down && ClickedOnSafeArea())
        PressDown();
    else if (in->GetPointer() && ClickedOnSafeArea())
        Pressing();
    else if (in->GetPointerUp() && ClickedOnSafeArea())
        m_IsPressedDown = false;
}

void PlayerController::PressDown()
{
    BallBucket* bucket = m_BallBucketControlled.Get();
    if (!m_CanMove || !bucket) return;
    m_IsPressedDown = true;
    m_CanDrop = true;
    const Vec3 hit = ScreenToWorldRay();
    if (hit != VectorNull) {
        m_PositionMouseInitial = hit.x;
        m_PositionInitial = bucket->BodyX();
    }
    bucket->InclineMe(kTipAngle, kTipSeconds);
    bucket->ShowLigneViseur();
    if (GameManager* gm = m_GameManager.Get()) gm->ReleaseStarted();
    // A press during a release starts a second one beside it: the bucket empties faster.
    if (IsCohort(CohortNames::PreviousVersion_1_6) || bucket->NbBallInside > 0)
        StartCoroutine(ReleaseAllBalls(m_BallBucketControlled));
}

void PlayerController::Pressing()
{
    BallBucket* bucket = m_BallBucketControlled.Get();
    if (!m_CanMove || !bucket) return;
    const Vec3 hit = ScreenToWorldRay();
    if (hit == VectorNull) return;
    // The move is relative to the anchor, so the bucket does not jump under the finger: anchored
    // with the bucket at 2 and the touch at 1, a touch at 1.5 gives 2.5 with a coefficient of 1.
    float x = m_PositionInitial + (hit.x - m_PositionMouseInitial) * m_CoefDeplacement;
    if (x < m_PosX_MinMax.x || x > m_PosX_MinMax.y) {
        x = std::clamp(x, m_PosX_MinMax.x, m_PosX_MinMax.y);
        // Re-anchored where the bucket stood before this frame: moving back moves it back at once.
        m_PositionMouseInitial = hit.x;
        m_PositionInitial = bucket->BodyX();
    }
    bucket->MoveMeTo(x);
}

// --- release -----------------------------------------------------------------------------------

float PlayerController::ReleaseInterval(int nbBallInside)
{
    // Example: 140 balls give (140 - 80) / 120 = 0.5, halfway, so 0.1375 s.
    return math::LerpClamped(0.2f, 0.075f, static_cast<float>(nbBallInside - 80) / 120.0f);
}

int PlayerController::CarryPerBall(int buffer, int maxBalls)
{
    if (maxBalls < 1 || buffer <= maxBalls) return 1;
    // Rounded up so that maxBalls releases are enough: 1001 balls at 250 give (1001 + 249) / 250 =
    // 5 each. The sum is 64-bit because buffer may be near the int limit.
    return int((int64_t(buffer) + maxBalls - 1) / maxBalls);
}

// Time already run out still counts as one release, so a negative secondsLeft puts the whole
// buffer on one ball. 300 balls with 10 s left at 0.1 s make 100 releases of 3 each.
int PlayerController::CarryToFinishBy(int buffer, double secondsLeft, float interval)
{
    if (buffer <= 1) return 1;
    // A whisker over so that 20 s at 0.1 s a ball is 200 releases, not 199.
    const int releasesLeft = interval > 0 ? std::max(1, int(secondsLeft / interval + 1e-4)) : buffer;
    return std::max(1, int((int64_t(buffer) + releasesLeft - 1) / releasesLeft));
}

// The bucket is a parameter because OnNextStep can replace m_BallBucketControlled while this pour
// waits; as a Ref it is looked up again after each wait, since the bucket may be gone by then.
Task PlayerController::ReleaseAllBalls(Ref<BallBucket> bucket)
{
    if (const InGameView* view = InGameView::Instance())
        if (FSSpeedUp* speedUp = view->FsSpeedUpButton.Get()) speedUp->StartTimer(kSpeedUpTimer);
    m_BallReleaseTime = engine().time().time();
    m_IsReleasingBalls = true;
    co_await wait(kPourDelay);

    if (BallBucket* b = bucket.Get()) b->DisableAllColliders();
    // A bucket worth more than a pour's bound lets each ball carry several, and pours at the pace
    // of the balls it actually brings out.
    const int buffer = bucket ? bucket->NbBallInsideBuffer : 0;
    // Example: 1000 balls at a bound of 250 give a carry of 4 and 250 balls to pour, so the pace
    // is that of 250, 0.075 s.
    const int carry = CarryPerBall(buffer, m_MaxBallsPerPour);
    const int toPour = int((int64_t(buffer) + carry - 1) / carry);
    float interval = ReleaseInterval(carry > 1 ? toPour : (bucket ? bucket->NbBallInside : 0));
    int skip = 1;
    // Pour time counts from here, after the tip, and is a member: a second release restarts the
    // count for one already pouring.
    startDropTimer = engine().time().time();
    const auto& ending = RemoteConfigLoader::EndGameSpeedConfig;
    bool first = true;
    // Balls asked of the pool and not made yet: they are already spoken for, so a pour never asks
    // for more than its bucket holds (the pool makes balls only a few times a second).
    const auto owed = std::make_shared<int>(0);
    for (;;) {
        if (!first) {
            // The ending rules belong to the second step only.
            const GameManager* gm = m_GameManager.Get();
            if (gm && gm->m_CurrentStep == 1) {
                const double pouring = engine().time().time() - startDropTimer;
                if (ending.CutOffTime > 0 && pouring > ending.CutOffTime)
                    if (BallBucket* b = bucket.Get()) b->RemoveAllBalls();
                // Multiplies the last interval, so it compounds: at 0.5 from 0.2 s the passes give
                // 0.1, then 0.05, down to MaxSpeed, the shortest interval allowed.
                if (ending.SpeedUp > 0 && ending.MaxSpeed > 0)
                    interval = std::max(ending.MaxSpeed, ending.SpeedUp * interval);
                // Whole periods elapsed plus one: 12 s at a rate of 5 give floor(2.4) + 1 = 3.
                if (ending.SkipStepRate > 0)
                    skip = static_cast<int>(std::floor(pouring / ending.SkipStepRate)) + 1;
            }
        }
        first = false;

        BallBucket* b = bucket.Get();
        // Checked on each pass after the wait, as any of these can change meanwhile. This is the
        // only way out of the loop.
        if (!b || b->NbBallInsideBuffer <= 0 || !IsPlaying() || !m_CanDrop) {
            m_IsReleasingBalls = false;
            // Poured out: the cup rights itself. Its colliders stay off, so nothing is pushed.
            if (b) b->InclineMe(0, kRightSeconds);
            if (!IsCohort(CohortNames::PreviousVersion_1_6))
                if (GameManager* gm = m_GameManager.Get()) gm->AllBallsHaveBeenReleased();
            co_return;
        }
        // Everything left is already asked for: idle until the callbacks lower the count, or a
        // further request would go beyond what the bucket holds.
        if (b->NbBallInsideBuffer <= *owed) {
            co_await wait(interval);
            continue;
        }
        if (BallManager* bm = BallManager::Instance()) {
            // Counts drop only when the ball exists; a refused request costs one interval, so a pour
            // held up by a full pool lets the balls after it carry more and still ends in time.
            const int count = skip;
            int ballCarry = carry;
            if (m_MaxPourSeconds > 0)
                ballCarry = std::max(
                    carry,
                    CarryToFinishBy(b->NbBallInsideBuffer,
                                    startDropTimer + m_MaxPourSeconds - engine().time().time(), interval));
            // The callback may run after this coroutine has ended, so it keeps its own copies:
            // owed is shared, the bucket a Ref. It gives back the same ballCarry that was added
            // for this request.
            BallRequest request(b->transform().position(), [bucket, count, ballCarry, owed](Ball& ball) {
                *owed -= ballCarry;
                if (BallBucket* owner = bucket.Get()) owner->RemoveBall(ball, count, ballCarry);
            });
            // Only an accepted request is owed; a refused one makes no ball, so nothing would
            // settle its share.
            if (bm->RequestBall(std::move(request))) *owed += ballCarry;
        }
        co_await wait(interval);
    }
}

// --- level events ------------------------------------------------------------------------------

void PlayerController::OnGameStart()
{
    if (const LevelManager* level = LevelManager::Instance()) {
        m_PosX_MinMax = LevelManager::BucketTravel(level->WidthLevel(), level->m_LargeurBucket);
    }
    if (BallBucket* bucket = m_BallBucketControlled.Get()) bucket->m_IsReceivingExtraBalls = false;
}

void PlayerController::OnStepCompleted()
{
    const GameManager* gm = m_GameManager.Get();
    if (!gm || gm->m_CurrentStep < 0) return;
    m_CanMove = false;
    m_CanInteractWithObstacle = InteractiveObstaclesAllowed();
}

void PlayerController::OnNextStep()
{
    const GameManager* gm = m_GameManager.Get();
    if (!gm) return;
    m_BallReleaseTime = kNoRelease;
    // Taken over before MoveMeDown, which must act on the new step's bucket.
    m_BallBucketControlled = gm->m_ControlledBallBucket;
    // The first step leaves bucket and control as they are: Start already gave control.
    if (gm->m_CurrentStep == 0) return;
    if (BallBucket* bucket = m_BallBucketControlled.Get()) bucket->MoveMeDown();
    StartSetControl(true, kControlBackDelay);
    m_CanInteractWithObstacle = InteractiveObstaclesAllowed();
}

} // namespace bc
