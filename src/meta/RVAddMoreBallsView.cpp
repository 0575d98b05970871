/*
 * Shows the two offers' buttons, spins a number through the offer's range and settles on the
 * amount the manager drew. Clicks go to the manager first and then hide the offer here, while the
 * play button resumes the game without an advert. Each offer has its own count-up coroutine,
 * stopped before a restart and on hiding. The holder scales read in Awake are the base of every
 * animation, so a button returns to its own size.
 */
#include "meta/RVAddMoreBallsView.h"

#include "device/HapticManager.h"
#include "meta/RVAddMoreBallsManager.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "player/onButtonPlayInterStep.h"
#include "views/TutoManager.h"

#include <cmath>

namespace bc {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown)
{
    // Switches the object only on a real change, so hiding twice does nothing the second time; a
    // missing object is skipped.
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

bool IsShown(const Ref<GameObject>& object)
{
    const GameObject* o = object.Get();
    return o && o->activeSelf();
}

} // namespace

std::string RVAddMoreBallsView::BallsText(int count)
{
    std::string text = std::to_string(count);
    text.insert(text.begin(), '+'); // g++ 12 warns falsely about "+" + std::string in release builds
    return text;
}

std::string RVAddMoreBallsView::MultText(int multiplicator)
{
    return std::to_string(multiplicator) + "X";
}

int RVAddMoreBallsView::NextCount(int counter, Vec2 minMax)
{
    const int next = counter + 1;
    // Wraps past the upper bound: a range of 2 to 5 runs 2, 3, 4, 5, 2. A fractional minimum is
    // rounded down, as for the first count.
    return float(next) > minMax.y ? static_cast<int>(std::floor(minMax.x)) : next;
}

void RVAddMoreBallsView::Awake()
{
    SingletonMB::Awake();
    // Read before any tween has touched the holders; taken during a pulse, the scale would be off
    // and each later animation would build on it.
    if (GameObject* holder = m_N_Button.Get()) m_buttonScale = holder->transform().localScale();
    if (GameObject* holder = m_N_ButtonInterStep.Get()) m_interStepScale = holder->transform().localScale();
    if (const GameObject* b = m_Button.Get())
        if (UIButton* button = b->GetComponent<UIButton>())
            m_click = button->onClick.Subscribe([this] { ButtonBeginingAddMoreBallsClicked(); });
    if (const GameObject* b = m_ButtonInterStep.Get())
        if (UIButton* button = b->GetComponent<UIButton>())
            m_clickInterStep = button->onClick.Subscribe([this] { ButtonInterStepMultBallsClicked(); });
    if (const GameObject* b = m_ButtonPlay.Get())
        if (onButtonPlayInterStep* play = b->GetComponent<onButtonPlayInterStep>())
            play->resumeGame = [this] { ButtonPlayClicked(); };
    SetShown(m_Button, false);
    SetShown(m_ButtonInterStep, false);
    SetShown(m_ButtonPlay, false);
    SetShown(m_InterStepBlocker, false);
}

// --- start of the level ----------------------------------------------------------------------

void RVAddMoreBallsView::ShowBeginingAddMoreBalls(int _ValuetoShow, Vec2 m_NbrBallsAddedMinMax)
{
    StopCoroutine(m_beginingCountUp);
    m_beginingCountUp = StartCoroutine(BeginingCountUp(_ValuetoShow, m_NbrBallsAddedMinMax));
}

Task RVAddMoreBallsView::BeginingCountUp(int value, Vec2 minMax)
{
    // Nothing is shown before the next frame, so hiding the offer within this one cancels it
    // unseen.
    co_await nextFrame();
    if (TutoManager* tutorial = TutoManager::Instance()) tutorial->StopTuto();
    SetShown(m_Button, true);
    if (GameObject* holder = m_N_Button.Get()) Pop(*holder, kPopScale);
    int counter = static_cast<int>(std::floor(minMax.x));
    // The spin is only for show: wherever the counter stops, the drawn value replaces it after the
    // loop.
    for (int i = 0; i < kStartTicks; ++i) {
        if (UIText* text = m_TextNbrBalls.Get()) text->SetText(BallsText(counter));
        counter = NextCount(counter, minMax);
        HapticManager::Soft();
        co_await wait(kTickSeconds);
    }
    if (UIText* text = m_TextNbrBalls.Get()) text->SetText(BallsText(value));
    if (GameObject* holder = m_N_Button.Get()) SettleAndPulse(*holder);
    HapticManager::ImpactMedium();
}

void RVAddMoreBallsView::HideBeginingAddMoreBalls()
{
    // The count-up is stopped before its tweens are killed; left running, it would end by starting
    // the endless pulse again.
    StopCoroutine(m_beginingCountUp);
    StopAnimations(m_N_Button);
    SetShown(m_Button, false);
    wasShowing = false; // a drawer closing later must not bring back an offer that is over
}

void RVAddMoreBallsView::ButtonBeginingAddMoreBallsClicked()
{
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance())
        manager->ButtonBeginingAddMoreBallsClicked();
    HideBeginingAddMoreBalls();
}

void RVAddMoreBallsView::TemporaryHide(bool hide)
{
    if (hide) {
        // Remembers whether the button was up, so closing the drawer brings back only an offer
        // that was open. Calls should alternate, since a second hide in a row records the button
        // as hidden.
        wasShowing = IsShown(m_Button);
        SetShown(m_Button, false);
    } else {
        SetShown(m_Button, wasShowing);
    }
}

// --- between steps ---------------------------------------------------------------------------

void RVAddMoreBallsView::ShowInterStepMultBalls(int _ValuetoShow, Vec2 m_MultMinMax)
{
    StopCoroutine(m_interStepCountUp);
    m_interStepCountUp = StartCoroutine(InterStepCountUp(_ValuetoShow, m_MultMinMax));
}

Task RVAddMoreBallsView::InterStepCountUp(int value, Vec2 minMax)
{
    // The game is already paused during this delay. Both buttons then appear together, so the
    // player can decline as soon as the offer can be taken.
    co_await wait(kInterStepButtonsDelay);
    SetShown(m_ButtonPlay, true);
    SetShown(m_ButtonInterStep, true);
    if (GameObject* holder = m_N_ButtonInterStep.Get()) Pop(*holder, kPopScale);
    int counter = static_cast<int>(std::floor(minMax.x));
    for (int i = 0; i < kInterStepTicks; ++i) {
        if (UIText* text = m_TextMult.Get()) text->SetText(MultText(counter));
        counter = NextCount(counter, minMax);
        HapticManager::Soft();
        co_await wait(kTickSeconds);
    }
    if (UIText* text = m_TextMult.Get()) text->SetText(MultText(value));
    if (GameObject* holder = m_N_ButtonInterStep.Get()) SettleAndPulse(*holder);
    HapticManager::ImpactMedium();
}

void RVAddMoreBallsView::HideInterStepMultBalls()
{
    StopCoroutine(m_interStepCountUp);
    // Killing the pulse also restores the holder's own size for the next offer.
    StopAnimations(m_N_ButtonInterStep);
    SetShown(m_ButtonInterStep, false);
    SetShown(m_ButtonPlay, false);
}

void RVAddMoreBallsView::ButtonInterStepMultBallsClicked()
{
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance())
        manager->ButtonInterStepMultBallsClicked();
    // When the manager has already resumed the game, for want of an SDK, this hides the offer a
    // second time without effect.
    HideInterStepMultBalls();
}

void RVAddMoreBallsView::ButtonPlayClicked()
{
    if (RVAddMoreBallsManager* manager = RVAddMoreBallsManager::Instance()) manager->ResumeGame();
    // ResumeGame hides the offer as well; this call covers the case of no manager.
    HideInterStepMultBalls();
}

void RVAddMoreBallsView::BlockLevelTouches(bool block)
{
    SetShown(m_InterStepBlocker, block);
}

// --- animation -------------------------------------------------------------------------------

void RVAddMoreBallsView::Pop(GameObject& holder, float from)
{
    // The holder's address picks the scale: anything but the start offer's holder is treated as
    // the between-steps one.
    const Vec3 own = &holder == m_N_Button.Get() ? m_buttonScale : m_interStepScale;
    // Ends whatever still runs on the holder, as two tweens would both write its scale.
    Tweens::Kill(holder);
    Tweens::Scale(holder, own, kPopSeconds).From(own * from).SetEase(Ease::Linear);
}

void RVAddMoreBallsView::SettleAndPulse(GameObject& holder)
{
    const Vec3 own = &holder == m_N_Button.Get() ? m_buttonScale : m_interStepScale;
    Tweens::Kill(holder);
    Tweens::Scale(holder, own, kPopSeconds).From(own * kPulseScale).SetEase(Ease::Linear);
    // Starts only when the settling tween is over, so the two never drive the scale together. It
    // then swings between the own and the enlarged size without end, until a Kill.
    Tweens::Scale(holder, own * kPulseScale, kPulseSeconds)
        .SetDelay(kPopSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

void RVAddMoreBallsView::StopAnimations(const Ref<GameObject>& holder)
{
    GameObject* o = holder.Get();
    if (!o) return;
    Tweens::Kill(*o);
    // A killed tween leaves the scale wherever it was, so the own size is put back by hand.
    o->transform().SetLocalScale(o == m_N_Button.Get() ? m_buttonScale : m_interStepScale);
}

} // namespace bc
