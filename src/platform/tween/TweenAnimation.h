#pragma once
#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

#include <functional>

namespace bc {

/// What a TweenAnimation animates.
enum class TweenAnimationType {
    LocalMove,   // endValue: local position
    Move,        // endValue: world position
    LocalRotate, // endValue.z: degrees
    Rotate,      // endValue.z: world degrees
    Scale,       // endValue: local scale
    Value,       // endValue.x, through getValue / setValue (an alpha, a fill amount...)
};

/// A tween set up on a template, like any other editor-set value: plays on Start when `autoPlay`,
/// and again from the start on every Play(). The start is the placement the object had at
/// creation (or the value getValue read then), so replaying a pooled effect always looks the same;
/// use the local types on objects that are moved between plays.
class TweenAnimation : public Component {
public:
    TweenAnimationType type = TweenAnimationType::Scale;
    Vec3 endValue{1, 1, 1};
    float duration = 1.0f;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    /// -1: endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// The end value is an offset from the start.
    bool relative = false;
    /// Plays from the end value to the start instead.
    bool isFrom = false;
    TweenTime timeMode = TweenTime::Game;
    bool autoPlay = true;
    /// For the Value type; only called while this component lives.
    std::function<float()> getValue;
    std::function<void(float)> setValue;
    /// Called each time a play ends (not when stopped).
    std::function<void()> onComplete;

    /// Puts the start back and plays from it (stopping a running play first).
    void Play();
    /// Stops where it is; with `complete`, at the end value.
    void Stop(bool complete = false);
    [[nodiscard]] bool IsPlaying() const { return m_tween.IsActive(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Rewind();
    Vec3 m_restPosition{}, m_restScale{1, 1, 1};
    float m_restRotation = 0, m_restValue = 0;
    TweenHandle m_tween;
};

} // namespace bc
