/*
 * Shows and hides a title banner by pairing an animation with the opacity of its group. The
 * Display overloads hand on to one another, setting colour, then title, then playing forward. Hide
 * plays backward and clears the opacity when that play completes, or at once without an animation.
 */
#include "views/LevelBanner.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "views/BannerAnimation.h"

namespace bc {

void LevelBanner::Awake()
{
    m_animation = gameObject().GetComponentInChildren<BannerAnimation>(true);
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<CanvasGroup>();
    m_CanvasGroup = group;
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

void LevelBanner::Display(std::string _Title, Color _Color)
{
    if (UIImage* image = m_Image.Get()) image->SetColor(_Color);
    Display(std::move(_Title));
}

void LevelBanner::Display(std::string _Title)
{
    if (UIText* title = m_Title.Get()) title->SetText(std::move(_Title));
    Display();
}

void LevelBanner::Display()
{
    m_hidden.Disconnect(); // a Hide under way must not turn the banner transparent later
    if (BannerAnimation* anim = m_animation.Get()) anim->PlayForward();
    if (CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(1);
}

void LevelBanner::Hide()
{
    BannerAnimation* anim = m_animation.Get();
    if (!anim) {
        if (CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(0);
        return;
    }
    const Ref<LevelBanner> self(this);
    // Subscribed before the play starts, so even an immediate end is caught.
    m_hidden = anim->OnComplete.Subscribe([self] {
        LevelBanner* banner = self.Get();
        if (!banner) return;
        // Serves one completion only; otherwise the end of the next forward play would make the
        // banner transparent.
        banner->m_hidden.Disconnect();
        if (CanvasGroup* group = banner->m_CanvasGroup.Get()) group->SetAlpha(0);
    });
    anim->PlayBackward();
}

} // namespace bc
