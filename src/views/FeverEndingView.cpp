/*
 * Shows a gauge through two separate controls: a canvas group for the visibility and input of the
 * whole view, and scale tweens on the gauge node. Awake prepares both and leaves the view hidden,
 * Show reveals it and grows the node, and FeverOn pops the node and then shrinks it away.
 */
#include "views/FeverEndingView.h"

#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"

namespace bc {

namespace {
constexpr float kGrowSeconds = 0.2f;
constexpr float kShowFromScale = 0.2f;
constexpr float kFeverFromScale = 1.3f;
constexpr float kFeverHoldSeconds = 1.0f;
} // namespace

void FeverEndingView::Awake()
{
    SingletonMB::Awake();
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    m_group = group;
    // Read once, before any tween changes the scale, as Show and FeverOn both size the node from
    // it.
    if (GameObject* node = m_JaugeTransform.Get()) m_restScale = node->transform().localScale();
    Hide(); // built hidden: the fever logic shows it
}

void FeverEndingView::SetGroup(float alpha, bool active)
{
    if (CanvasGroup* group = m_group.Get()) {
        group->SetAlpha(alpha);
        group->SetInteractable(active);
        group->SetBlocksRaycasts(active);
    }
}

void FeverEndingView::Show()
{
    SetGroup(1, true);
    GameObject* node = m_JaugeTransform.Get();
    if (!node) return;
    node->SetActive(true);
    // Stops a FeverOn sequence still running, which would otherwise shrink the node again.
    Tweens::Kill(*node);
    Tweens::Scale(*node, m_restScale, kGrowSeconds).From(m_restScale * kShowFromScale).SetEase(Ease::Linear);
}

void FeverEndingView::UpdateJauge(float x)
{
    if (UIImage* image = m_SpriteJauge.Get()) {
        image->SetFillAmount(m_FillMax * x);
        image->SetColor(m_JaugeColor.Evaluate(x));
    }
}

void FeverEndingView::FeverOn()
{
    GameObject* node = m_JaugeTransform.Get();
    if (!node) return;
    Tweens::Kill(*node);
    Sequence seq = Tweens::NewSequence(*node);
    // Drops from 1.3 times the rest scale in 0.2 s, holds for 1 s, then shrinks to zero in 0.2 s:
    // 1.4 s in all.
    seq.Append(Tweens::Scale(*node, m_restScale, kGrowSeconds)
                   .From(m_restScale * kFeverFromScale)
                   .SetEase(Ease::Linear));
    seq.AppendInterval(kFeverHoldSeconds);
    seq.Append(Tweens::Scale(*node, Vec3{}, kGrowSeconds).SetEase(Ease::Linear));
}

void FeverEndingView::Hide()
{
    SetGroup(0, false);
}

} // namespace bc
