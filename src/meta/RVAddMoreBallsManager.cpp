/*
 * Draws the amounts of the two offers, opens them in the view, asks the SDK for the advert and
 * passes the earned balls to the level manager. In both flows showing the offer stores its amount,
 * the click raises the waiting flag and hands over a callback, and the callback pays from the
 * stored amount or drops the offer. The between-steps flow also pauses the game, and it ends
 * through ResumeGame. Both offers share one pending effect coroutine and one shown effect.
 */
#include "meta/RVAddMoreBallsManager.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "device/SoundManager.h"
#include "meta/RVAddMoreBallsView.h"
#include "platform/core/Random.h"
#include "platform/sdk/PublishingSdk.h"
#include "player/BallBucket.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace bc {

int RVAddMoreBallsManager::SkewedAmount(Vec2 minMax, float u)
{
    // The cosine is flat near u = 0, which crowds draws at the low end: for 3 to 10, u = 0.5 gives
    // 0.293 and 3 + 7 × 0.293 = 5.05, so 5 rather than the midpoint 6.5.
    const float eased = 1.0f - std::cos(u * kPi / 2.0f);
    return math::RoundToInt(minMax.x + (minMax.y - minMax.x) * eased);
}

int RVAddMoreBallsManager::CapMultiplicator(int multiplicator, int ballsInBucket)
{
    // The larger limit is tested first, or 600 balls would stop at ×3. The limits are exclusive:
    // exactly 500 balls still allow ×3, and exactly 100 leave the multiplier uncapped.
    if (ballsInBucket > 500) return std::min(multiplicator, 2);
    if (ballsInBucket > 100) return std::min(multiplicator, 3);
    return multiplicator;
}

void RVAddMoreBallsManager::Awake()
{
    SingletonMB::Awake();
    m_RVAddMoreBallsView = RVAddMoreBallsView::Instance();
    // Subscribing is tried only here, so both managers must be reachable by the time this Awake
    // runs.
    if (GeneralManager* general = GeneralManager::Instance())
        m_gameStart = general->OnGameStart.Subscribe([this] { OnGameStart(); });
    if (GameManager* game = GameManager::Instance())
        m_nextStep = game->OnNextStep.Subscribe([this] { OnNextStep(); });
}

BallBucket* RVAddMoreBallsManager::OfferBucket() const
{
    const GameManager* game = GameManager::Instance();
    if (!game) return nullptr;
    if (BallBucket* controlled = game->m_ControlledBallBucket.Get()) return controlled;
    // The offer opens with the menu, while the level's first balls may still be falling into the
    // first bucket: that bucket is the one the balls are for.
    return game->m_BallBucketList.empty() ? nullptr : game->m_BallBucketList.front().Get();
}

// --- start of the level ----------------------------------------------------------------------

bool RVAddMoreBallsManager::CanShow() const
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    return Progression::Level() >= kFirstLevelWithOffer && sdk && sdk->IsRewardedAvailable();
}

void RVAddMoreBallsManager::ShowBeginingAddMoreBalls()
{
    m_NbrBallsAdded = SkewedAmount(m_NbrBallsAddedMinMax, Random::Value());
    m_startOffer = StartOffer::Declined; // until the advert pays
    if (RVAddMoreBallsView* view = m_RVAddMoreBallsView.Get())
        view->ShowBeginingAddMoreBalls(m_NbrBallsAdded, m_NbrBallsAddedMinMax);
    StartFxOffer(kFxOfferDelay);
}

void RVAddMoreBallsManager::Hide()
{
    if (RVAddMoreBallsView* view = m_RVAddMoreBallsView.Get()) view->HideBeginingAddMoreBalls();
}

void RVAddMoreBallsManager::OnGameStart()
{
    // Also cancels an effect still waiting for its delay, which would otherwise appear once the
    // level is under way.
    RemoveFxOffer();
    Hide();
}

void RVAddMoreBallsManager::ButtonBeginingAddMoreBallsClicked()
{
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) return;
    // Raised before the SDK is called, so that an answer arriving during the call can lower it
    // again and not be overwritten.
    m_waitingForReward = true;
    // The callback holds a Ref and checks it when the answer comes, since this manager may be gone
    // by the time the advert ends.
    Ref<RVAddMoreBallsManager> self(this);
    std::function<void(bool)> done = [self](bool success) {
        if (RVAddMoreBallsManager* manager = self.Get())
            manager->BeginingAddMoreBalls_RV_CompleteCallback(success);
    };
    sdk->ShowRewarded(std::move(done));
}

void RVAddMoreBallsManager::BeginingAddMoreBalls_RV_CompleteCallback(bool _IsCompleted)
{
    if (!_IsCompleted) {
        m_waitingForReward = false;
        Hide();
        RemoveFxOffer();
        return;
    }
    if (PlayerController* player = PlayerController::Instance()) player->CanGrabExtraBalls();
    if (LevelManager* level = LevelManager::Instance()) level->AddMoreBalls(m_NbrBallsAdded, false);
    m_extraBalls += m_NbrBallsAdded;
    m_startOffer = StartOffer::Taken;
    RemoveFxOffer();
    // The waiting flag stays up on this path: GrantedFx lowers it once the balls have landed.
    StartCoroutine(GrantedFx());
}

// --- between steps ---------------------------------------------------------------------------

bool RVAddMoreBallsManager::CanShowInterStep() const
{
    const GameManager* game = GameManager::Instance();
    const BallBucket* bucket = game ? game->m_ControlledBallBucket.Get() : nullptr;
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    return game && game->m_CurrentStep > 0 && bucket && bucket->NbBallInsideBuffer < kMaxBallsForInterStep &&
           sdk && sdk->IsRewardedAvailable();
}

void RVAddMoreBallsManager::OnNextStep()
{
    const GeneralManager* general = GeneralManager::Instance();
    // Only a level in play pauses; a step opening any other way (the first, in the menu) does not.
    if (!general || general->m_GameState != GameStateList::playing || !CanShowInterStep()) return;
    Pause(true);
    ShowInterStep();
}

void RVAddMoreBallsManager::ShowInterStep()
{
    // The balls the bucket holds, as its count shows them: multiplying them is what the button says.
    const BallBucket* bucket = OfferBucket();
    const int held = bucket ? bucket->NbBallInsideBuffer : 0;
    // The draw comes first and the cap second: a 5 drawn for 250 balls becomes 3. The view gets
    // the capped value, the same one the callback pays from.
    m_Multiplicator = CapMultiplicator(SkewedAmount(m_NbrBallsMultiplicatorMinMax, Random::Value()), held);
    if (RVAddMoreBallsView* view = m_RVAddMoreBallsView.Get())
        view->ShowInterStepMultBalls(m_Multiplicator, m_NbrBallsMultiplicatorMinMax);
    StartFxOffer(kFxOfferDelayInterStep);
}

void RVAddMoreBallsManager::ButtonInterStepMultBallsClicked()
{
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) {
        // With no SDK no answer will ever come, so the game must be resumed here or it would stay
        // paused.
        ResumeGame();
        return;
    }
    m_waitingForReward = true;
    Ref<RVAddMoreBallsManager> self(this);
    std::function<void(bool)> done = [self](bool success) {
        if (RVAddMoreBallsManager* manager = self.Get())
            manager->InterStepMultBalls_RV_CompleteCallback(success);
    };
    sdk->ShowRewarded(std::move(done));
}

void RVAddMoreBallsManager::InterStepMultBalls_RV_CompleteCallback(bool _IsCompleted)
{
    if (!_IsCompleted) {
        m_waitingForReward = false;
        ResumeGame();
        return;
    }
    const BallBucket* bucket = OfferBucket();
    // The balls already held stay in the bucket, so only the multiplier less one is added: 40
    // balls at ×3 add 80. The count is read when the reward arrives, not when the offer opened.
    const int added = (bucket ? bucket->NbBallInsideBuffer : 0) * (m_Multiplicator - 1);
    if (LevelManager* level = LevelManager::Instance()) level->AddMoreBalls(added, true);
    m_extraBalls += added;
    StartCoroutine(GrantedFx());
    // Closing the offer stops only the offer effect's coroutine; the GrantedFx just started runs
    // on.
    ResumeGame();
}

void RVAddMoreBallsManager::ResumeGame()
{
    Pause(false);
    if (RVAddMoreBallsView* view = m_RVAddMoreBallsView.Get()) view->HideInterStepMultBalls();
    RemoveFxOffer();
}

void RVAddMoreBallsManager::Pause(bool paused)
{
    if (GeneralManager* general = GeneralManager::Instance()) {
        const GameStateList from = paused ? GameStateList::playing : GameStateList::paused;
        // The state changes only from the matching opposite one, so a repeated call changes
        // nothing and a state other than playing or paused is left alone.
        if (general->m_GameState == from)
            general->m_GameState = paused ? GameStateList::paused : GameStateList::playing;
    }
    // While paused a press on the level would tip the bucket and end the step with nothing poured.
    if (RVAddMoreBallsView* view = m_RVAddMoreBallsView.Get()) view->BlockLevelTouches(paused);
}

// --- effects ---------------------------------------------------------------------------------

void RVAddMoreBallsManager::StartFxOffer(double delay)
{
    // Keeps at most one effect pending. One already shown stays until the new delay is over, when
    // CreateFxOffer replaces it.
    StopCoroutine(m_fxOffer);
    m_fxOffer = StartCoroutine(CreateFxOffer(delay));
}

Task RVAddMoreBallsManager::CreateFxOffer(double delay)
{
    co_await wait(delay);
    DestroyFxOffer();
    // Looked up after the wait, because the controlled bucket may have changed meanwhile.
    const BallBucket* bucket = OfferBucket();
    if (!m_FxOffer || !bucket) co_return;
    m_FxOfferCreated = engine().Instantiation(m_FxOffer, bucket->transform().position(), 0, nullptr);
}

void RVAddMoreBallsManager::RemoveFxOffer()
{
    // The coroutine is stopped first, so it cannot create a new effect after the shown one is
    // destroyed.
    StopCoroutine(m_fxOffer);
    DestroyFxOffer();
}

void RVAddMoreBallsManager::DestroyFxOffer()
{
    // The effect may already have been destroyed elsewhere; clearing the reference afterwards lets
    // this be called again with nothing shown.
    if (GameObject* fx = m_FxOfferCreated.Get(); fx && !fx->IsDestroyed()) engine().Destroy(*fx);
    m_FxOfferCreated = {};
}

Task RVAddMoreBallsManager::GrantedFx()
{
    co_await wait(kFxUnlockDelay);
    // The level manager adds the balls after the same wait: the effect marks their landing.
    if (const BallBucket* bucket = OfferBucket(); bucket && m_FxUnlock)
        engine().Instantiation(m_FxUnlock, bucket->transform().position(), 0, nullptr);
    if (SoundManager* sound = SoundManager::Instance()) sound->playLevelPassed();
    // Lowered last, and also when there was no bucket or effect template, so the wait for a reward
    // always ends with this coroutine.
    m_waitingForReward = false;
}

} // namespace bc
