/*
 * Turns an eased coefficient into a percentage and a needle angle, and shows or hides the gauge
 * through a canvas group. Awake finds or adds that group before it calls Hide, so the gauge starts
 * transparent. Hide leaves m_JaugeObject active and works through the group alone.
 */
#include "meta/InTheTopView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIText.h"

#include <algorithm>

namespace bc {

void InTheTopView::Awake()
{
    SingletonMB::Awake();
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    m_Group = group;
    Hide();
}

void InTheTopView::Show()
{
    if (CanvasGroup* group = m_Group.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        // Never blocking: a press on the gauge is a press on the level, meant for the bucket.
        group->SetBlocksRaycasts(false);
    }
    if (GameObject* gauge = m_JaugeObject.Get()) gauge->SetActive(true);
}

void InTheTopView::Hide()
{
    if (CanvasGroup* group = m_Group.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

int InTheTopView::NumberFor(float _Coef)
{
    // Coefficients up to 0.05 give 30, and from 1 upwards 99; 0.875 gives t of about 0.868 and
    // 89.9, shown as 90.
    const float t = math::Clamp01((_Coef - 0.05f) / 0.95f);
    return std::clamp(math::RoundToInt(math::Lerp(30.0f, 99.0f, t)), 0, 99);
}

void InTheTopView::UpdateJauge(float _Coef)
{
    const float t = math::Clamp01((_Coef - 0.05f) / 0.95f);
    if (UIText* text = m_Text.Get()) text->SetText(std::to_string(NumberFor(_Coef)) + "%");
    // The needle starts 40% along its range: with 70 and -70 it goes from 14 degrees at t = 0 to
    // -70 when full.
    const float p = 0.4f + 0.6f * t;
    if (GameObject* needle = m_FlecheTransform.Get())
        needle->transform().SetLocalRotation(m_RotationMinMax.x +
                                             (m_RotationMinMax.y - m_RotationMinMax.x) * p);
}

} // namespace bc
