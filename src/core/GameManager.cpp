#include "core/GameManager.h"

#include "core/Cohort.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/MoneyManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "core/StoredInt.h"
#include "device/SoundManager.h"
#include "gameplay/BallManager.h"
#include "levelgen/LevelStep.h"
#include "meta/BreakableSkinCollectedView.h"
#include "meta/ShopManager.h"
#include "meta/ThemeManager.h"
#include "platform/core/Math.h"
#include "platform/sdk/PublishingSdk.h"
#include "player/AnimCamera.h"
#include "player/BallBucket.h"
#include "views/InGameView.h"

#include <algorithm>

namespace bc {

namespace {
constexpr double kStoppedBallDelay = 1.5;
/// Game seconds after the last arrival (or the end of the pour's grace) past which the watch stops
/// waiting for balls that still move: one that has not arrived by then is trapped (between bumpers,
/// under a blade, on a moving gate) and would keep the step, and the level, going for good.
constexpr double kMovingBallsWaitLimit = 15.0;
} // namespace

void GameManager::Awake()
{
    SingletonMB::Awake();
    m_GeneralManager = Ref<GeneralManager>(GeneralManager::Instance());
    m_InGameView = Ref<InGameView>(InGameView::Instance());
    if (GeneralManager* gm = m_GeneralManager.Get()) {
        m_onGameStart = gm->OnGameStart.Subscribe([this] { OnGameStart(); });
        m_onEnterMenu = gm->OnEnterMenu.Subscribe([this] { OnEnterMenu(); });
    }
    if (LevelManager* levels = LevelManager::Instance())
        m_onLevelCreated =
            levels->OnLevelCreated.Subscribe([this](const LevelInfo& info) { OnLevelCreated(info); });
    engine().time().setTargetFrameRate(60);
}

bool GameManager::ShopActivated() const
{
    return RemoteConfigLoader::DrawerShopConfig.Enabled;
}

void GameManager::OnEnterMenu()
{
    OnDifficultyUpdated.Invoke();
    // The level's objects take their materials from the theme as they are built.
    if (ThemeManager* themes = ThemeManager::Instance()) themes->Init();
    if (LevelManager* levels = LevelManager::Instance()) levels->CreateNewLevel();
    // The first step is framed once the level exists.
    if (AnimCamera* camera = AnimCamera::Instance()) camera->SetFirstPosition();
    m_CurrentStep = -1;
    if (MoneyManager* money = MoneyManager::Instance()) Coin = money->Money();
    if (InGameView* view = m_InGameView.Get()) view->UpdateAffichageCoin(Coin);
    if (StarManager* stars = StarManager::Instance())
        m_NbrStarsCollectedBeforeLevel = stars->CumulatedStars();
}

void GameManager::OnLevelCreated(const LevelInfo& info)
{
    onLevelCreated.Invoke();
    m_NbrStep = info.NumberOfStep;
    SettingsStore& store = Prefs();
    if (store.GetString(SettingsKeys::SkinWasCollected, "") == "true") {
        const ShopManager* shop = ShopManager::Instance();
        const ItemPtr item = shop ? shop->GetItem(store.GetString(SettingsKeys::CollectedSkin, "")) : nullptr;
        if (item)
            if (BreakableSkinCollectedView* view = BreakableSkinCollectedView::Instance()) view->Show(item);
        store.SetString(SettingsKeys::SkinWasCollected, "false");
    }
}

void GameManager::AddLevelStep(LevelStep& step)
{
    m_LevelStepList.emplace_back(&step);
}

void GameManager::UpdateGoal(int)
{
    const std::string cohort = CurrentCohort();
    if (cohort == CohortNames::StarsThersholds_Easier1) {
        m_GoalStar1 = 40;
        m_GoalStar2 = 105;
        m_GoalStar3 = 170;
    } else if (cohort == CohortNames::StarsThersholds_Harder1) {
        m_GoalStar1 = 50;
        m_GoalStar2 = 175;
        m_GoalStar3 = 300;
    } else {
        m_GoalStar1 = 50;
        m_GoalStar2 = 125;
        m_GoalStar3 = 200;
    }
    OnGoalUpdated.Invoke();
}

void GameManager::OnGameStart()
{
    BallsReduced = 0;
    m_extraStarsCollected = 0;
    m_FinalCarriedExtra = 0;
    onGameStarted.Invoke();
    engine().time().setTimeScale(1);
    Score = 0;
}

// --- ball accounting -------------------------------------------------------------------------

void GameManager::AddActiveBall(Ball&)
{
    ++NbActiveBall;
}

void GameManager::SubActiveBall(Ball&)
{
    ++NbDestroyedBall;
    // Lost only when no ball is left to come: the bucket may still be pouring while the first
    // balls it released are absorbed.
    if (NbDestroyedBall >= NbActiveBall && !MoreBallsToCome()) GameLose();
}

bool GameManager::MoreBallsToCome()
{
    if (const BallBucket* bucket = m_ControlledBallBucket.Get(); bucket && bucket->NbBallInsideBuffer > 0)
        return true;
    const BallManager* balls = BallManager::Instance();
    return balls && balls->NbBallRequested() > 0;
}

void GameManager::CollectBall(Ball*, int _BallCollected)
{
    NbCollectedBall = _BallCollected;
    OnBallCollected.Invoke();
    m_WaitingForBalls = true;
    m_TimingReceiveBall = engine().time().time();
    if (_BallCollected >= NbActiveBall) StepCompleted();
}

void GameManager::ReleaseStarted()
{
    m_Pouring = true;
    OnDisableDynamicObstacle.Invoke(m_CurrentStep);
    if (waitToShowFS) StopCoroutine(waitToShowFS);
    if (RemoteConfigLoader::GeneralConfig.TimedFS) waitToShowFS = StartCoroutine(TimedInterstitial());
}

void GameManager::AllBallsHaveBeenReleased()
{
    m_Pouring = false;
    m_WaitingForBalls = true;
    m_TimingReceiveBall = engine().time().time() + 5.0;
}

GameManager::BallWatchHold::BallWatchHold(GameManager& game) : m_game(game)
{
    ++game.m_ballWatchHolds;
}

GameManager::BallWatchHold& GameManager::BallWatchHold::operator=(BallWatchHold&& o) noexcept
{
    if (this != &o) {
        Release();
        m_game = std::exchange(o.m_game, nullptr);
    }
    return *this;
}

void GameManager::BallWatchHold::Release()
{
    GameManager* game = m_game.Get();
    m_game = nullptr;
    if (!game) return;
    --game->m_ballWatchHolds;
    // The held balls are back in the level's way now: give them the same time to arrive as any ball.
    if (game->m_WaitingForBalls)
        game->m_TimingReceiveBall = std::max(game->m_TimingReceiveBall, game->engine().time().time());
}

void GameManager::PachinkoBallReceived(float time)
{
    m_WaitingForBalls = true;
    m_TimingReceiveBall = engine().time().time() + time;
}

void GameManager::FinalCollectBall(Ball*, int, int _BallCollected, int _BallCollectedBuffer, bool isPachinko,
                                   int _CarriedExtra)
{
    // A level is decided once: balls still rolling in after the win (the watch ends a step when
    // arrivals slow down) would raise the score past the best and the stars already stored.
    if (const GeneralManager* gm = m_GeneralManager.Get();
        gm && (gm->m_GameState == GameStateList::win || gm->m_GameState == GameStateList::lose))
        return;
    NbCollectedBall = _BallCollected;
    m_FinalCarriedExtra = _CarriedExtra;
    Score = math::SaturatingAdd(_BallCollectedBuffer, BallsReduced);
    m_ScoreBuffer = _BallCollectedBuffer;
    // The running score reaches the in-game gauge here, as each ball reaches the final bucket.
    if (InGameView* view = m_InGameView.Get()) view->UpdateAffichageScore(Score);
    UpdateStarsCollected(_BallCollected + _CarriedExtra);
    RecordLevelStars();
    if (_BallCollected >= NbActiveBall && !isPachinko) {
        EndGame();
    } else {
        m_WaitingForBalls = true;
        m_TimingReceiveBall = engine().time().time();
    }
}

void GameManager::RecordLevelStars()
{
    StarManager* stars = StarManager::Instance();
    if (!stars) return;
    const int cumulated = m_extraStarsCollected + m_NbrStarsCollected + m_NbrStarsCollectedBeforeLevel;
    // Until the level has its result (paused included) its stars wait to be stored with it, so
    // a kill before the win cannot keep them without the level number that goes with them.
    const GeneralManager* gm = m_GeneralManager.Get();
    const bool ended =
        gm && (gm->m_GameState == GameStateList::win || gm->m_GameState == GameStateList::lose);
    if (ended)
        stars->SetStar(cumulated);
    else
        stars->HoldStar(cumulated);
}

void GameManager::SkinCollected(const Item& collectible)
{
    // Offered after the next level is built (OnLevelCreated), whatever happens to this one.
    SettingsStore& store = Prefs();
    store.SetString(SettingsKeys::SkinWasCollected, "true");
    store.SetString(SettingsKeys::CollectedSkin, collectible.ID);
}

void GameManager::MultiplyStarsWithRV()
{
    if (StarManager* stars = StarManager::Instance())
        stars->SetStar((m_extraStarsCollected + m_NbrStarsCollected) * 3 + m_NbrStarsCollectedBeforeLevel);
}

void GameManager::GameLose()
{
    GeneralManager* gm = m_GeneralManager.Get();
    if (!gm || gm->m_GameState != GameStateList::playing) return;
    if (StarManager* stars = StarManager::Instance()) stars->StoreHeldStars();
    gm->GameLose();
}

void GameManager::LoadSROption()
{
    Log::Info("LoadSROption");
    SettingsStore& s = Prefs();
    m_NbrStep = s.GetInt(SettingsKeys::DebugNbrStep, m_NbrStep);
    m_GoalRatioStar1 = s.GetFloat(SettingsKeys::DebugGoalRatioStar1, m_GoalRatioStar1);
    m_GoalRatioStar2 = s.GetFloat(SettingsKeys::DebugGoalRatioStar2, m_GoalRatioStar2);
    m_GoalRatioStar3 = s.GetFloat(SettingsKeys::DebugGoalRatioStar3, m_GoalRatioStar3);
    m_VitesseOscilatte = s.GetFloat(SettingsKeys::DebugVitesseOscilatte, m_VitesseOscilatte);
}

// --- steps -----------------------------------------------------------------------------------

void GameManager::NextStep()
{
    engine().time().setTimeScale(1);
    m_WaitingForBalls = false;
    m_Pouring = false;
    m_CurrentStep += 1;
    OnFeverOff.Invoke();
    NbCollectedBall = NbActiveBall = NbDestroyedBall = 0;
    if (m_CurrentStep >= 0 && size_t(m_CurrentStep) < m_LevelStepList.size())
        m_CurrentLevelStep = m_LevelStepList[size_t(m_CurrentStep)];
    if (m_CurrentStep >= 0 && size_t(m_CurrentStep) < m_BallBucketList.size())
        m_ControlledBallBucket = m_BallBucketList[size_t(m_CurrentStep)];
    if (BallBucket* controlled = m_ControlledBallBucket.Get()) {
        controlled->m_IsContener = true;
        controlled->m_IsReceiving = false;
    }
    const size_t next = size_t(m_CurrentStep + 1);
    m_ReceivingBallBucket = next < m_BallBucketList.size() ? m_BallBucketList[next] : Ref<BallBucket>();
    if (BallBucket* receiving = m_ReceivingBallBucket.Get()) {
        receiving->m_IsContener = false;
        receiving->m_IsReceiving = true;
    }
    OnNextStep.Invoke();
    if (m_CurrentStep > 0)
        if (SoundManager* sound = SoundManager::Instance()) sound->playStepPassed();
}

void GameManager::StepCompleted()
{
    engine().time().setTimeScale(1);
    m_WaitingForBalls = false;
    OnStepCompleted.Invoke();
    if (m_CurrentStep < 0) {
        NextStep();
    } else {
        CongratulateStep();
        StartShowFS(0.5f);
    }
}

void GameManager::CongratulateStep()
{
    InGameView* view = m_InGameView.Get();
    if (!view || NbActiveBall <= 0) return;
    // The share of the step's balls that reached the next bucket: 1 when none was lost.
    view->ShowCongrats(std::min(1.0f, float(NbCollectedBall) / float(NbActiveBall)));
}

void GameManager::StartShowFS(float delay)
{
    StopCoroutine(m_showFS);
    m_showFS = StartCoroutine(ShowFS(delay));
}

Task GameManager::ShowFS(float _delay)
{
    m_WaitingForBalls = false;
    co_await wait(_delay);
    PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (!sdk) {
        NextStep();
        co_return;
    }
    // The next step begins only when the SDK says the advert is over (it always calls back).
    Ref<GameManager> self(this);
    std::function<void()> next = [self] {
        if (GameManager* gm = self.Get()) gm->NextStep();
    };
    sdk->ShowInterstitial(std::move(next));
}

Task GameManager::TimedInterstitial()
{
    co_await wait(RemoteConfigLoader::GeneralConfig.FSDuration);
    Engine* e = &engine();
    std::function<bool()> available = [e] {
        const PublishingSdk* sdk = e->GetModule<PublishingSdk>();
        return !sdk || sdk->IsInterstitialAvailable();
    };
    co_await until(std::move(available));
    if (PublishingSdk* sdk = engine().GetModule<PublishingSdk>())
        sdk->ShowInterstitial([] {}, false, "InGameFS");
    waitToShowFS.Reset();
}

void GameManager::Update()
{
    CheckForStoppedBall();
}

void GameManager::CheckForStoppedBall()
{
    if (!m_WaitingForBalls) return;
    if (m_ballWatchHolds > 0) return;
    const double now = engine().time().time();
    if (now <= m_TimingReceiveBall + kStoppedBallDelay) return;
    const bool previousVersion = IsCohort(CohortNames::PreviousVersion_1_6);
    if (BallManager* balls = BallManager::Instance()) {
        if (balls->NbBallRequested() > 0) return;
        const bool givenUp = !m_Pouring && now > m_TimingReceiveBall + kMovingBallsWaitLimit;
        if (!previousVersion && !givenUp && balls->HasEnabledMovingBall()) return;
    }
    m_WaitingForBalls = false;
    if (m_CurrentStep >= m_NbrStep - 1)
        EndGame();
    else if (m_CurrentStep >= 0 && NbCollectedBall <= 0)
        GameLose(); // nothing reached the next bucket: no step can follow, the level would never end
    else if (m_CurrentStep < 0)
        NextStep();
    else {
        CongratulateStep();
        if (previousVersion)
            NextStep();
        else
            StartShowFS(0.5f);
    }
}

void GameManager::UpdateStarsCollected(int n)
{
    auto ratio = [](int num, int den) { return den != 0 ? float(num) / float(den) : 1.0f; };
    switch (m_NbrStarsCollected) {
    case 0:
        if (hooks.updateStarDisplay) hooks.updateStarDisplay(1, ratio(n, m_GoalStar1));
        if (n >= m_GoalStar1) {
            m_NbrStarsCollected = 1;
            if (hooks.starCompleted) hooks.starCompleted(1);
        }
        break;
    case 1:
        if (hooks.updateStarDisplay)
            hooks.updateStarDisplay(2, ratio(n - m_GoalStar1, m_GoalStar2 - m_GoalStar1));
        if (n >= m_GoalStar2) {
            m_NbrStarsCollected = 2;
            if (hooks.starCompleted) hooks.starCompleted(2);
        }
        break;
    case 2:
        if (hooks.updateStarDisplay)
            hooks.updateStarDisplay(3, ratio(n - m_GoalStar2, m_GoalStar3 - m_GoalStar2));
        if (n >= m_GoalStar3) {
            m_NbrStarsCollected = 3;
            if (hooks.starCompleted) hooks.starCompleted(3);
            if (hooks.thirdStar) hooks.thirdStar();
        }
        break;
    default:
        break;
    }
}

void GameManager::EndGame()
{
    engine().time().setTimeScale(1);
    if (m_ScoreBuffer < m_GoalStar1) {
        GameLose();
    } else {
        UpdateStarsCollected(NbCollectedBall + m_FinalCarriedExtra);
        // A star this last look earns is the player's like the others: stored with the win.
        RecordLevelStars();
        GameWin();
    }
    m_WaitingForBalls = false;
}

void GameManager::GameWin()
{
    GeneralManager* gm = m_GeneralManager.Get();
    if (!gm || gm->m_GameState != GameStateList::playing) return;
    if (MoneyManager* money = MoneyManager::Instance()) money->SetMoney(Coin, true, false);
    if (SoundManager* sound = SoundManager::Instance()) sound->playLevelPassed();
    SettingsStore& s = Prefs();
    const int total = m_ScoreBuffer + BallsReduced;
    m_IsBestScore = StoredInt::Read(SettingsKeys::BestScore, 0, 0) < total;
    if (m_IsBestScore) s.SetInt(SettingsKeys::BestScore, total);
    m_ScoreCumulatedBefore = StoredInt::Read(SettingsKeys::ScoreCumulated, 0, 0);
    m_ScoreCumulatedAfter = StoredInt::SaturatingAdd(m_ScoreCumulatedBefore, Score);
    s.SetInt(SettingsKeys::ScoreCumulated, m_ScoreCumulatedAfter);
    if (StarManager* stars = StarManager::Instance()) stars->StoreHeldStars();
    // Stores the next level number in this same frame: the store commits once at its end, so the
    // level, the stars and the score totals of the win reach the file together or not at all.
    gm->GameWin();
}

} // namespace bc
