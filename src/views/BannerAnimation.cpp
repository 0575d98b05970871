/*
 * Keeps the whole animation in one progress value: PlayTo tweens it linearly and SetProgress
 * derives the scale from it, so both directions follow the same curve.
 */
#include "views/BannerAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

#include <cmath>

namespace bc {

void BannerAnimation::Awake()
{
    SetProgress(0);
}

void BannerAnimation::PlayTo(float target)
{
    m_tween.Kill();
    // Keeps the speed constant: from 0.25 to 1 at duration 1.6 takes 1.2 s.
    const float seconds = duration * std::fabs(target - m_progress);
    m_tween =
        Tweens::Float(
            *this, [this] { return m_progress; }, [this](const float& p) { SetProgress(p); }, target, seconds)
            .SetEase(Ease::Linear)
            .OnComplete([this] { OnComplete.Invoke(); });
}

void BannerAnimation::SetProgress(float p)
{
    m_progress = p;
    const float pop = popShare > 0 ? p / popShare : 1.0f;
    const float s = pop >= 1 ? 1.0f : easing::Evaluate(Ease::OutBack, pop);
    transform().SetLocalScale({s, s, 1});
}

} // namespace bc
