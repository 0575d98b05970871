/*
 * Turns one ball entering a gate into several, within the ball budget. Init picks the factor from
 * the level's list, or ForceInit fixes it beforehand. ActivateObstacle lets each ball act once,
 * then Multiball splits factor times value into equal shares for the copies and puts the remainder
 * on the original ball. The hit list on balls and copies is what stops a gate from multiplying the
 * same ball again.
 */
#include "gameplay/Multiplicator.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/Progression.h"
#include "core/RemoteConfigLoader.h"
#include "device/HapticManager.h"
#include "device/QualityController.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/ObstacleVisual.h"
#include "gameplay/Oscillate.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleBurst.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace bc {

namespace {
const std::string kMultiplyPrefix = "X";
/// Sparks thrown per ball multiplied.
constexpr int kSparksPerBall = 4;
} // namespace

void Multiplicator::Init(float _width, float _height, std::shared_ptr<const LevelData> _leveData,
                         bool _isMystery)
{
    // Keeps the factor fixed by ForceInit from being replaced by a random pick.
    if (forcedInit) return;
    // The base goes first: it draws the colour index PickOperator reads, and sets the final m_size
    // and the hidden flag used below.
    Obstacle::Init(_width, _height, _leveData, _isMystery);
    if (_leveData) {
        const std::vector<int>& list =
            _isMystery ? _leveData->MysteryMultiplicatorList : _leveData->MultiplicatorList;
        PickOperator(list, _isMystery ? "MysteryMultiplicatorList" : "MultiplicatorList");
        // Replaces the number just picked; the empty test is needed because back() on an empty
        // vector is undefined.
        if (_isMystery && Progression::Level() <= 1 && !_leveData->MysteryMultiplicatorList.empty())
            m_operator = _leveData->MysteryMultiplicatorList.back();
    }
    m_prefixOperator = kMultiplyPrefix;
    UpdateOperator(m_operator);
    const float margin = QualityController::CurrentOrDefault().BallRadius + 0.125f;
    const float w = m_size.x;
    // The margin keeps a whole ball inside the gate: width 4 and radius 0.25 give limits of -1.625
    // and 1.625.
    m_boundX = {margin - w / 2, w / 2 - margin};
}

void Multiplicator::ForceInit(int multiplier)
{
    m_operator = multiplier;
    forcedInit = true;
    if (ObstacleVisual* visual = n_usedVisual.Get()) visual->InitColor(m_operator);
    m_prefixOperator = kMultiplyPrefix;
    UpdateOperator(m_operator);
}

// In each case copies and reduced add up to the factor, so BallsReduced counts exactly the copies
// per unit that were dropped.
Multiplicator::Reduction Multiplicator::LateReleaseCopies(int factor)
{
    switch (factor) {
    case 3:
        return {2, 1};
    case 4:
        return {3, 1};
    case 5:
        return {3, 2};
    case 6:
        return {4, 2};
    default:
        return {factor, 0};
    }
}

void Multiplicator::ActivateObstacle(Ball& _ball)
{
    if (_ball.HasHit(this)) return;
    if (IsCohort(CohortNames::ZoningTheme))
        if (ObstacleVisual* visual = n_usedVisual.Get()) {
            // Finishing a running tween restores the resting height before it is read; otherwise
            // quick hits would stretch the gate further each time.
            GameObject& node = visual->gameObject();
            (void)Tweens::Complete(node);
            const float y = node.transform().localScale().y;
            (void)Tweens::ScaleY(node, y * 1.25f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
        }
    // Recorded before multiplying, so HasHit turns the ball away if it enters this trigger again.
    _ball.ObstacleHitList.emplace_back(this);
    if (ParticleBurst* sparks = m_multiplyFx.Get())
        sparks->Emit(kSparksPerBall, _ball.transform().position().xy());
    Multiball(_ball);
    RevealMysterie();
}

void Multiplicator::Multiball(Ball& m_BallToMultiply)
{
    Ball& ball = m_BallToMultiply;
    // An oscillating gate stops for good at its first multiplied ball, as nothing here starts it
    // again.
    if (Oscillate* oscillate = m_oscillateComp.Get()) oscillate->SetEnabled(false);
    ball.ObstacleHitList.emplace_back(this);
    const int v = ball.BallValue();
    const Vec3 p = ball.transform().position();
    const int k = m_operator;
    BallManager* manager = BallManager::Instance();

    // Saturates, so a huge ball value stops at the integer limit instead of overflowing.
    const int a = math::SaturatingMul(k, v);
    // Never a negative budget: an over-full pool gives no copy and the ball keeps every ball.
    const int b = manager ? std::clamp(manager->NbBallToRequest(), 0, a) : 0;
    int q = 1;
    int e = a;
    if (b != 0) {
        // With factor 3 and value 2, a is 6; a budget of 4 gives b = 4, so each copy is worth 1
        // and 2 are left for the ball. A budget of 6 or more gives q = 1 and e = 0.
        q = a / b;
        e = a % b;
    }

    int c = k;
    const float reduceAfter = RemoteConfigLoader::EndGameSpeedConfig.ReduceMultipliersTimer;
    // A timer of zero or less turns the late reduction off.
    if (reduceAfter > 0)
        if (const PlayerController* player = PlayerController::Instance();
            player && engine().time().time() - player->startDropTimer > reduceAfter) {
            const Reduction r = LateReleaseCopies(k);
            c = r.copies;
            if (GameManager* gm = GameManager::Instance())
                gm->BallsReduced = math::SaturatingAdd(gm->BallsReduced, r.reduced);
        }
    // These cohorts replace the count chosen above: X3 asks for 2 copies per unit, whatever the
    // timer says.
    if (IsCohort(CohortNames::MultiplierFixed) || IsCohort(CohortNames::BalancingMultValue1))
        c = std::max(0, k - 1);

    if (manager && b >= 1 && c >= 1) {
        const Vec3 gate = transform().position();
        const float minX = gate.x + m_boundX.x;
        const float maxX = gate.x + m_boundX.y;
        const Ref<Multiplicator> self(this);
        float s = 1;
        // One request per pass and per unit of value: c = 3 and value 2 make up to 6.
        for (int pass = 0; pass < c; ++pass)
            for (int i = 0; i < ball.BallValue(); ++i) {
                // The sign flips with each request, so copies alternate sides of the ball,
                // starting on the left.
                s = -s;
                const float u = Random::Range(0.2f, 1.0f);
                const float t = Random::Range(-1.5f, 0.5f);
                const Vec3 point = p + Vec3{s * u, t, 0};
                // In a gate narrower than two margins the limits cross; min and max put them back
                // in the order std::clamp requires.
                const float x = std::clamp(point.x, std::min(minX, maxX), std::max(minX, maxX));
                // The callback takes q by value and the gate as a Ref, so it needs neither this
                // call's locals nor a living gate.
                BallRequest request({x, point.y, point.z}, [self, q](Ball& copy) {
                    copy.SetBallValue(q);
                    // A copy never passes through the gate that made it.
                    if (Multiplicator* origin = self.Get()) copy.ObstacleHitList.emplace_back(origin);
                    if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
                    HapticManager::Soft();
                });
                if (!manager->RequestBall(std::move(request))) break; // the next pass tries again
                AnimateText();
            }
    }
    // With no budget e is the whole product, so the ball gains it all and no copy appears.
    ball.SetBallValue(math::SaturatingAdd(ball.BallValue(), e));
}

} // namespace bc
