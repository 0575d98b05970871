/*
 * Decides when the top-rank gauge appears, what it shows and when it goes. The third-star hook
 * only arms it; Update then waits for the score to pass the threshold, shows the view and feeds it
 * the eased score. A win or a loss starts a delayed Hide. Nothing here clears the flags, so Update
 * does not bring a hidden gauge back.
 */
#include "meta/InTheTopManager.h"

#include "core/AnalyticsManagerPerso.h"
#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "meta/InTheTopView.h"
#include "meta/LeaderboardContentModule.h"

namespace bc {

void InTheTopManager::Awake()
{
    SingletonMB::Awake();
    m_InTheTopView = InTheTopView::Instance();
    m_GameManager = GameManager::Instance();
    if (const auto* module = engine().GetModule<LeaderboardContentModule>(); module && module->Content()) {
        const InTheTopSettings& settings = module->Content()->inTheTop;
        m_BestScore = settings.m_BestScore;
        m_SeuilScore = settings.m_SeuilScore;
        if (InTheTopView* view = m_InTheTopView.Get()) view->m_RotationMinMax = settings.m_RotationMinMax;
    }
    const Ref<InTheTopManager> self(this);
    // The hook is stored in GameManager and could outlive this object, so it captures a Ref and
    // checks it instead of capturing this.
    if (GameManager* game = m_GameManager.Get())
        game->hooks.thirdStar = [self] {
            if (InTheTopManager* manager = self.Get()) manager->Show();
        };
    if (GeneralManager* general = GeneralManager::Instance()) {
        m_events += general->OnGameWin.Subscribe([this] { OnGameWin(); });
        m_events += general->OnGameLose.Subscribe([this] { OnGameLose(); });
    }
}

void InTheTopManager::Show()
{
    if (!IsCohort(CohortNames::PreviousVersion_1_6)) m_IsInit = true;
}

void InTheTopManager::OnGameWin()
{
    StartCoroutine(Hide(1));
}

void InTheTopManager::OnGameLose()
{
    StartCoroutine(Hide(1));
}

Task InTheTopManager::Hide(float delay)
{
    co_await wait(delay);
    if (InTheTopView* view = m_InTheTopView.Get()) view->Hide();
}

float InTheTopManager::EasedCoef(float score, float bestScore)
{
    // At 200 of 400, c is 0.5 and the result 1 - 0.125 = 0.875, so the gauge rises fast and then
    // slows. Past the best score it exceeds 1 (600 gives 1.125), and the view clamps it. A best
    // score of 0 or less counts as full.
    const float c = bestScore > 0 ? score / bestScore : 1.0f;
    const float u = c - 1;
    return 1 + u * u * u;
}

void InTheTopManager::Update()
{
    const GameManager* game = m_GameManager.Get();
    if (!m_IsInit || !game) return;
    const float score = float(GameManager::Score);
    if (!m_IsShowed) {
        // The score must go beyond the sum: with a goal of 100 and a threshold of 0, a score of
        // 100 is not enough.
        if (score <= m_SeuilScore + float(game->m_GoalStar3)) return;
        m_IsShowed = true;
        if (InTheTopView* view = m_InTheTopView.Get()) view->Show();
    }
    const float eased = EasedCoef(score, m_BestScore);
    m_CoefScore = m_CoefScoreGoal = eased;
    if (InTheTopView* view = m_InTheTopView.Get()) view->UpdateJauge(eased);
    if (eased >= 1 && !m_MaxReached) {
        m_MaxReached = true;
        if (!IsCohort(CohortNames::PreviousVersion_1_6)) AnalyticsManagerPerso::MaxInTheTopReached();
    }
}

} // namespace bc
