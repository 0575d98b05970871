#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"

namespace bc {

/// The show animation of a banner, on the object it animates: played forward the object pops in
/// (scale 0 to 1, overshooting) and stays, played backward the same timeline runs back to scale 0.
/// A play started half-way runs only the part left. Announces the end of every play.
class BannerAnimation : public Component {
public:
    /// Seconds of the whole timeline, pop and hold.
    float duration = 1.6f;
    /// Share of the timeline the pop takes; the object holds its size for the rest.
    float popShare = 0.25f;
    /// Raised when a play reaches its end (not when a new play replaces it).
    Event<> OnComplete;

    void PlayForward() { PlayTo(1); }
    void PlayBackward() { PlayTo(0); }
    /// 0 (hidden) .. 1 (shown, at the end of the hold).
    [[nodiscard]] float progress() const { return m_progress; }
    [[nodiscard]] bool IsPlaying() const { return m_tween.IsActive(); }

protected:
    void Awake() override;

private:
    void PlayTo(float target);
    void SetProgress(float p);
    float m_progress = 0;
    TweenHandle m_tween;
};

} // namespace bc
