/*
 * Weighs the balls collected in a step against two thresholds and turns the second one into a
 * sped-up, tinted fever. Start settles the thresholds, OnBallCollected goes from hidden gauge to
 * filling gauge to fever, and OnStepEnd takes the looks away again. m_IsShowed and m_IsActivated
 * are not reset here, which limits a level to one fever, while m_feverRunning covers only the step
 * the fever runs in.
 */
#include "player/FeverEndingManager.h"

#include "core/GameManager.h"
#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/BallBucket.h"
#include "player/PlayerController.h"
#include "views/FeverEndingView.h"

namespace bc {

namespace {
/// The fever level the balls wear (their first fever colour and trail).
constexpr int kBallFeverLevel = 1;
/// The effect sits in front of the bucket it marks.
constexpr Vec3 kFxOffset{0, 0, -1};
} // namespace

void FeverEndingManager::SetThresholds(const FeverThresholds& t)
{
    m_SeuilApparition = t.m_SeuilApparition;
    m_FirstSeuilActivate = t.m_FirstSeuilActivate;
    m_SeuilActivate = t.m_SeuilActivate;
}

void FeverEndingManager::Awake()
{
    SingletonMB::Awake();
    m_GameManager = GameManager::Instance();
    m_PlayerController = PlayerController::Instance();
    if (!m_FeverEndingView) m_FeverEndingView = FeverEndingView::Instance();
    if (GameManager* game = m_GameManager.Get()) {
        m_onBallCollected = game->OnBallCollected.Subscribe([this] { OnBallCollected(); });
        m_onStepCompleted = game->OnStepCompleted.Subscribe([this] { OnStepEnd(); });
        m_onNextStep = game->OnNextStep.Subscribe([this] { OnStepEnd(); });
    }
}

void FeverEndingManager::Start()
{
    m_CanShow = RemoteConfigLoader::LaunchOpsTests.FeverEnding;
    // Until StartFever has written the key once, the first-time threshold replaces the regular
    // one: with the defaults the fever starts at 45 balls instead of 65.
    if (!Prefs().HasKey(SettingsKeys::FeverAlreadyUsedOneTime)) m_SeuilActivate = m_FirstSeuilActivate;
    // The content loader refuses such thresholds; values set by code get the same answer here.
    const FeverThresholds t{m_SeuilApparition, m_FirstSeuilActivate, m_SeuilActivate};
    // A passed check means both activation counts lie above the appearance, which keeps the
    // divisor in OnBallCollected at 1 or more.
    if (const std::string fault = t.Check(); m_CanShow && !fault.empty()) {
        Log::Error("FeverEndingManager: " + fault + "; no fever ending in this level");
        m_CanShow = false;
    }
}

void FeverEndingManager::OnBallCollected()
{
    if (!m_CanShow || m_IsActivated) return;
    const GameManager* game = m_GameManager.Get();
    if (!game) return;
    const int n = game->NbCollectedBall;
    FeverEndingView* view = m_FeverEndingView.Get();
    if (!m_IsShowed) {
        if (n < m_SeuilApparition) return;
        m_IsShowed = true;
        if (view) view->Show();
        return;
    }
    // With thresholds 25 and 65, the 45th ball gives 20 / 40 = 0.5 and the 65th gives 1, which
    // starts the fever instead of moving the gauge.
    const float x = float(n - m_SeuilApparition) / float(m_SeuilActivate - m_SeuilApparition);
    if (x < 1) {
        if (view) view->UpdateJauge(x);
        return;
    }
    m_IsActivated = true;
    StartFever();
}

void FeverEndingManager::StartFever()
{
    engine().time().setTimeScale(kFeverTimeScale);
    m_feverRunning = true;
    if (FeverEndingView* view = m_FeverEndingView.Get()) view->FeverOn();
    const GameManager* game = m_GameManager.Get();
    // The effect needs both a receiving bucket and a template; FxCreated keeps it so that
    // OnStepEnd can destroy it.
    if (const BallBucket* receiving = game ? game->m_ReceivingBallBucket.Get() : nullptr;
        receiving && m_FxFever)
        FxCreated = engine().Instantiation(m_FxFever, receiving->transform().position() + kFxOffset);
    if (SoundManager* sound = SoundManager::Instance()) sound->playFeverEndingActivated();
    Prefs().SetInt(SettingsKeys::FeverAlreadyUsedOneTime, 1);
    TintBallsInPlay(true);
}

// Bound to both step events, so it may run twice for one step. The second run finds the effect
// reference cleared and m_feverRunning false, and only hides the gauge again. The time scale is
// not touched here.
void FeverEndingManager::OnStepEnd()
{
    if (FeverEndingView* view = m_FeverEndingView.Get()) view->Hide();
    if (GameObject* fx = FxCreated.Get()) engine().Destroy(*fx);
    FxCreated = nullptr;
    if (m_feverRunning) UntintBallsInPlay();
    m_feverRunning = false;
}

void FeverEndingManager::Update()
{
    // Balls that join the fever (poured, copied by gates) take its look, without the effect each.
    if (m_feverRunning) TintBallsInPlay(false);
}

void FeverEndingManager::TintBallsInPlay(bool withEffect)
{
    BallManager* balls = BallManager::Instance();
    if (!balls || !balls->m_Pool) return;
    balls->m_Pool->ForEachEnabled([withEffect](Ball& ball) {
        // Balls already at the level are skipped, so the call from Update on each frame changes
        // only the newcomers.
        if (ball.FeverLevel() == kBallFeverLevel) return;
        if (withEffect)
            ball.FeverOn(kBallFeverLevel);
        else
            ball.TintForFever(kBallFeverLevel);
    });
}

void FeverEndingManager::UntintBallsInPlay()
{
    BallManager* balls = BallManager::Instance();
    if (!balls || !balls->m_Pool) return;
    balls->m_Pool->ForEachEnabled([](Ball& ball) {
        if (ball.FeverLevel() != 0) ball.FeverOff();
    });
}

void FeverEndingManager::OnDestroySpecific()
{
    // The level is left mid-fever (replay): the next one starts at normal speed.
    if (m_feverRunning) engine().time().setTimeScale(1);
}

} // namespace bc
