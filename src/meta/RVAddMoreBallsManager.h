#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class BallBucket;
class RVAddMoreBallsView;

/// The two rewarded offers of extra balls. Before a level (from level 3, while the menu shows) a
/// button offers a number of balls for the first bucket; each time play moves on to a later step the
/// game pauses and offers to multiply the balls the controlled bucket holds. Both amounts are drawn
/// skewed towards the low end of their range and shown with a short spinning count-up.
class RVAddMoreBallsManager : public SingletonMB<RVAddMoreBallsManager> {
public:
    /// The start-of-level offer never opens below this level.
    static constexpr int kFirstLevelWithOffer = 3;
    /// A bucket holding this many balls or more gets no between-steps offer.
    static constexpr int kMaxBallsForInterStep = 1000;
    /// Seconds (game time) from an offer opening to its effect at the bucket: the count-up settles then.
    static constexpr double kFxOfferDelay = 0.75;
    static constexpr double kFxOfferDelayInterStep = 2.0;
    /// Seconds from a granted reward to the unlock effect, when the balls land in the bucket.
    static constexpr double kFxUnlockDelay = 0.5;

    /// What became of the start-of-level offer in this level.
    enum class StartOffer {
        None,     ///< it never opened
        Declined, ///< it opened, and no reward came of it
        Taken,    ///< the advert was watched and the balls were given
    };

    Ref<RVAddMoreBallsView> m_RVAddMoreBallsView;
    /// Range of the start-of-level offer, balls (x = min, y = max). Set by the template.
    Vec2 m_NbrBallsAddedMinMax{3, 10};
    /// Range of the between-steps multiplier (x = min, y = max). Set by the template.
    Vec2 m_NbrBallsMultiplicatorMinMax{2, 5};
    /// Amount of the current start-of-level offer.
    int m_NbrBallsAdded = 0;
    /// Multiplier of the current between-steps offer, after its cap.
    int m_Multiplicator = 0;
    /// Shown at the controlled bucket while an offer is open.
    Template m_FxOffer;
    Ref<GameObject> m_FxOfferCreated;
    /// Shown at the controlled bucket when a reward is granted.
    Template m_FxUnlock;

    /// The skewed draw: u in [0, 1] eased in by 1 − cos(u·π/2), so low amounts are likelier, mapped
    /// onto [min, max] and rounded half to even.
    [[nodiscard]] static int SkewedAmount(Vec2 minMax, float u);
    /// A big bucket is offered less: above 500 balls at most ×2, above 100 at most ×3.
    [[nodiscard]] static int CapMultiplicator(int multiplicator, int ballsInBucket);

    /// Level 3 or more and a rewarded advert available.
    [[nodiscard]] bool CanShow() const;
    /// Opens the start-of-level offer.
    void ShowBeginingAddMoreBalls();
    /// Hides the start-of-level offer's button.
    void Hide();
    /// The game starts: the start-of-level offer is over.
    void OnGameStart();
    /// A step after the first, a bucket holding fewer than 1000 balls, a rewarded advert available.
    [[nodiscard]] bool CanShowInterStep() const;
    /// A new step: pauses the game and opens the between-steps offer when it may.
    void OnNextStep();
    /// Opens the between-steps offer (the game is paused).
    void ShowInterStep();
    /// The offers' buttons: ask the SDK for a rewarded advert.
    void ButtonBeginingAddMoreBallsClicked();
    void ButtonInterStepMultBallsClicked();
    /// The SDK's answers: the reward is granted or dropped.
    void BeginingAddMoreBalls_RV_CompleteCallback(bool _IsCompleted);
    void InterStepMultBalls_RV_CompleteCallback(bool _IsCompleted);
    /// Back to playing; the between-steps offer closes.
    void ResumeGame();

    [[nodiscard]] StartOffer StartOfferOutcome() const { return m_startOffer; }
    /// Balls the offers have given in this level.
    [[nodiscard]] int ExtraBallsAdded() const { return m_extraBalls; }
    /// An advert was asked for and its reward has not landed in the bucket yet.
    [[nodiscard]] bool IsWaitingForReward() const { return m_waitingForReward; }
    /// The bucket an offer is about: the controlled one, or before the first step the first bucket.
    [[nodiscard]] BallBucket* OfferBucket() const;

protected:
    void Awake() override;

private:
    Task CreateFxOffer(double delay);
    Task GrantedFx();
    void StartFxOffer(double delay);
    /// Stops a pending effect and removes the shown one.
    void RemoveFxOffer();
    void DestroyFxOffer();
    void Pause(bool paused);

    Connection m_gameStart, m_nextStep;
    CoroutineHandle m_fxOffer;
    StartOffer m_startOffer = StartOffer::None;
    int m_extraBalls = 0;
    bool m_waitingForReward = false;
};

} // namespace bc
