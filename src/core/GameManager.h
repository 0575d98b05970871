#pragma once
#include "core/LevelStats.h"
#include "core/SingletonMB.h"
#include "platform/core/Event.h"

#include <functional>
#include <utility>
#include <vector>

namespace bc {

class Ball;
class BallBucket;
class GeneralManager;
class InGameView;
class LevelStep;
struct LevelInfo;
struct Item;

/// Runs one level: walks its steps, counts the balls of the current step, computes stars and the
/// score, and decides win or loss. Other parts plug in through the hooks below.
class GameManager : public SingletonMB<GameManager> {
public:
    /// The level's score: balls counted by the final bucket plus BallsReduced. Survives reloads.
    static inline int Score = 0;
    /// The player's money as read on entering the menu. Survives reloads.
    static inline int Coin = 0;

    Event<> OnDifficultyUpdated;
    Event<> OnGoalUpdated;
    Event<> OnStepCompleted;
    Event<> OnNextStep;
    Event<> OnFeverOn;
    Event<> OnFeverOff;
    Event<int> OnDisableDynamicObstacle;
    Ref<GeneralManager> m_GeneralManager;
    Ref<InGameView> m_InGameView;
    int m_ScoreCumulatedBefore = 0;
    int m_ScoreCumulatedAfter = 0;
    float m_GoalRatioStar1 = 0.25f;
    float m_GoalRatioStar2 = 0.625f;
    /// Read by the final bucket as the ball count that fills its breakable wall.
    float m_GoalRatioStar3 = 200.0f;
    int m_GoalStar1 = 50;
    int m_GoalStar2 = 125;
    int m_GoalStar3 = 200;
    int m_NbrStarsCollected = 0;
    int m_NbrStarsCollectedBeforeLevel = 0;
    int m_extraStarsCollected = 0;
    /// What the special obstacles did in this level.
    LevelStats Stats;
    int m_NbrStep = 0;
    int m_CurrentStep = -1;
    std::vector<Ref<LevelStep>> m_LevelStepList;
    Ref<LevelStep> m_CurrentLevelStep;
    std::vector<Ref<BallBucket>> m_BallBucketList;
    Ref<BallBucket> m_ReceivingBallBucket;
    Ref<BallBucket> m_ControlledBallBucket;
    bool m_IsBestScore = false;
    /// Speed of the oscillating obstacles.
    float m_VitesseOscilatte = 2.0f;
    bool m_WaitingForBalls = false;
    double m_TimingReceiveBall = 0;
    /// The controlled bucket is pouring (from ReleaseStarted to AllBallsHaveBeenReleased or the next
    /// step): the watch waits for moving balls without limit only then.
    bool m_Pouring = false;
    /// The final bucket's carried balls beyond the physical ones, as last reported.
    int m_FinalCarriedExtra = 0;
    Event<> onLevelCreated;
    Event<> onGameStarted;
    int NbActiveBall = 0;
    int NbDestroyedBall = 0;
    int NbCollectedBall = 0;
    Event<> OnBallCollected;
    int BallsReduced = 0;
    CoroutineHandle waitToShowFS;
    int m_ScoreBuffer = 0;

    /// The drawer shop's remote switch.
    [[nodiscard]] bool ShopActivated() const;

    // Level set-up
    void OnEnterMenu();
    void OnLevelCreated(const LevelInfo& info);
    void AddLevelStep(LevelStep& step);
    void UpdateGoal(int m_NbrFirstBall);
    void OnGameStart();

    // Ball accounting
    void AddActiveBall(Ball& ball);
    void SubActiveBall(Ball& ball);
    void CollectBall(Ball* ball, int _BallCollected);
    void ReleaseBall() {}
    void ReleaseStarted();
    void AllBallsHaveBeenReleased();
    void PachinkoBallReceived(float time);
    /// `_CarriedExtra`: the balls the ones counted carried beyond themselves (a pour's carrying
    /// balls, BallBucket::RemoveBall): counted for the stars as if poured one by one, but not for
    /// the end of the step, which waits for the physical balls.
    void FinalCollectBall(Ball* _Ball, int _AddCoin, int _BallCollected, int _BallCollectedBuffer,
                          bool isPachinko, int _CarriedExtra = 0);
    void SkinCollected(const Item& collectible);
    void MultiplyStarsWithRV();
    void GameLose();
    void UpdateDifficulty() { OnDifficultyUpdated.Invoke(); }
    void LoadSROption();

    /// Keeps the stopped-ball watch waiting while it lives: taken for balls that are in play but
    /// out of the level's way for a while (a pit stop's pipe), which the watch cannot see moving.
    /// Move-only; letting it go makes the watch count its delay from that moment.
    class BallWatchHold {
    public:
        BallWatchHold() = default;
        BallWatchHold(BallWatchHold&& o) noexcept : m_game(std::exchange(o.m_game, nullptr)) {}
        BallWatchHold& operator=(BallWatchHold&& o) noexcept;
        BallWatchHold(const BallWatchHold&) = delete;
        BallWatchHold& operator=(const BallWatchHold&) = delete;
        ~BallWatchHold() { Release(); }
        /// Lets go now (nothing if already let go).
        void Release();
        [[nodiscard]] bool IsHeld() const { return m_game.Get() != nullptr; }

    private:
        friend class GameManager;
        explicit BallWatchHold(GameManager& game);
        Ref<GameManager> m_game;
    };
    [[nodiscard]] BallWatchHold HoldStoppedBallWatch() { return BallWatchHold(*this); }
    /// Holds taken and not let go.
    [[nodiscard]] int BallWatchHolds() const { return m_ballWatchHolds; }

    // Step walking
    void NextStep();
    void StepCompleted();
    void UpdateStarsCollected(int _NbCollectedBall);
    void EndGame();
    void GameWin();

    /// Hooks filled by the parts that are not always in the scene (tests run without them).
    struct Hooks {
        /// Shows a star's fill ratio on the final bucket: (star 1..3, ratio).
        std::function<void(int, float)> updateStarDisplay;
        /// Announces an earned star on the final bucket.
        std::function<void(int)> starCompleted;
        /// The third star was earned.
        std::function<void()> thirdStar;
    } hooks;

protected:
    void Awake() override;
    void Update() override;

private:
    Task ShowFS(float _delay);
    Task TimedInterstitial();
    void CheckForStoppedBall();
    /// Balls still to be poured or created in this step.
    [[nodiscard]] bool MoreBallsToCome();
    void StartShowFS(float delay);
    /// Holds the stars of the level so far (stored with the result, or at once once it is known).
    void RecordLevelStars();
    /// Shows how well the step that just ended went (balls caught over balls released).
    void CongratulateStep();
    Connection m_onGameStart, m_onEnterMenu, m_onLevelCreated;
    CoroutineHandle m_showFS;
    int m_ballWatchHolds = 0;
};

} // namespace bc
