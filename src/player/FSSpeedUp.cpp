#include "player/FSSpeedUp.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

namespace bc {

void FSSpeedUp::Awake()
{
    const Ref<FSSpeedUp> self(this);
    if (GameManager* game = GameManager::Instance()) {
        m_onStepCompleted = game->OnStepCompleted.Subscribe([self] {
            if (FSSpeedUp* s = self.Get()) s->StopAndHide();
        });
        // A step the stopped-ball watch ends raises no completion: the next step ends it too.
        m_onNextStep = game->OnNextStep.Subscribe([self] {
            if (FSSpeedUp* s = self.Get()) s->StopAndHide();
        });
    }
    if (GeneralManager* general = GeneralManager::Instance()) {
        m_onGameLose = general->OnGameLose.Subscribe([self] {
            if (FSSpeedUp* s = self.Get()) s->StopAndHide();
        });
        m_onGameWin = general->OnGameWin.Subscribe([self] {
            if (FSSpeedUp* s = self.Get()) s->StopAndHide();
        });
    }
    if (GameObject* button = m_Button.Get()) {
        if (auto* b = button->GetComponent<UIButton>())
            m_onClick = b->onClick.Subscribe([self] {
                if (FSSpeedUp* s = self.Get()) s->OnButtonClicked();
            });
        button->SetActive(false);
    }
}

void FSSpeedUp::StartTimer(float x)
{
    if (!IsCohort(CohortNames::SpeedUpButton) || m_IsInit) return;
    m_IsInit = true;
    m_Timing = engine().time().time() + x;
}

void FSSpeedUp::StopTimer()
{
    m_IsInit = false;
}

void FSSpeedUp::DisplayButton(bool a)
{
    GameObject* button = m_Button.Get();
    if (!button) return;
    button->SetActive(a && engine().time().timeScale() == 1.0f);
}

bool FSSpeedUp::IsButtonShown() const
{
    const GameObject* button = m_Button.Get();
    return button && button->activeSelf();
}

void FSSpeedUp::OnButtonClicked()
{
    engine().time().setTimeScale(kSpeedUpTimeScale);
    m_spedUp = true;
    DisplayButton(false);
}

void FSSpeedUp::StopAndHide()
{
    StopTimer();
    DisplayButton(false);
    m_spedUp = false; // the level controller has put the time scale back
}

void FSSpeedUp::Update()
{
    if (m_IsInit && engine().time().time() >= m_Timing) {
        StopTimer();
        DisplayButton(true);
    }
    // Something else sped the game up (the fever): the button has nothing left to offer.
    if (IsButtonShown() && engine().time().timeScale() != 1.0f) DisplayButton(false);
}

void FSSpeedUp::OnDestroy()
{
    // The level is left while sped up (replay): the next one starts at normal speed.
    if (m_spedUp) engine().time().setTimeScale(1);
}

} // namespace bc
