/*
 * Plays the entrance of the lose screen. Awake records the template's scales and background
 * opacity before a tween can change them; each Show then animates from zero back to those values,
 * and OK passes the closing on to MenuManager.
 */
#include "views/LoseView.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "views/MenuManager.h"

namespace bc {

void LoseView::Awake()
{
    View::Awake();
    // A missing node still gets an entry, which keeps m_sizes in step with m_TransformToScale,
    // index for index.
    for (const Ref<GameObject>& node : m_TransformToScale)
        m_sizes.push_back(node ? node->transform().localScale() : Vec3{1, 1, 1});
    if (UIImage* fond = m_Fond.Get()) m_fondAlpha = fond->alpha();
    if (UIButton* ok = m_ButtonOk.Get()) m_ok = ok->onClick.Subscribe([this] { OkClicked(); });
}

void LoseView::Show()
{
    View::Show();
    // Real time, like the fade: a loss during the speed-up must not hurry the notice.
    for (size_t i = 0; i < m_TransformToScale.size(); ++i) {
        GameObject* node = m_TransformToScale[i].Get();
        if (!node) continue;
        Tweens::Kill(*node);
        // Part i starts after i * 0.25 s: the third one starts at 0.5 s and has its full size at
        // 0.75 s.
        Tweens::Scale(*node, m_sizes[i], kRevealSeconds)
            .From(Vec3{0, 0, 0})
            .SetDelay(float(i) * kRevealSeconds)
            .SetEase(Ease::Linear)
            .SetUpdate(TweenTime::Real);
    }
    if (UIImage* fond = m_Fond.Get()) {
        Tweens::Kill(*fond);
        Tweens::Fade(
            *fond, [fond] { return fond->color(); }, [fond](const Color& c) { fond->SetColor(c); },
            m_fondAlpha, kBackgroundFadeSeconds)
            .From(0.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(TweenTime::Real);
    }
}

void LoseView::OkClicked()
{
    if (MenuManager* menu = MenuManager::Instance()) menu->AskCloseLoseView();
}

} // namespace bc
