#pragma once
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTarget.h"

#include <functional>

namespace bc {

class TweenManager;

/// The handle of a sequence: tweens and callbacks laid on one timeline that plays as a single
/// tween (delay, loops, easing — linear by default —, callbacks, kill). Build it in the frame it
/// is made: a tween put into a sequence must be fresh (made this frame, not started) and then
/// belongs to the sequence; its own delay counts as part of its span, an endless one plays once.
/// Inserted callbacks run when the playhead passes them (both ways under yoyo loops).
class Sequence final : public TweenChain<Sequence> {
public:
    Sequence() = default;
    /// A new empty sequence bound to `target`, run by `manager`.
    [[nodiscard]] static Sequence Create(TweenManager& manager, TweenTarget target = {});

    /// At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// At the start time of the last tween, interval or callback added.
    Sequence& Join(const TweenHandle& tween);
    /// At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const TweenHandle& tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Shifts everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    /// Seconds of one pass of the timeline.
    [[nodiscard]] float Duration() const;

private:
    explicit Sequence(std::weak_ptr<Tween> tween) : TweenChain<Sequence>(std::move(tween)) {}
};

} // namespace bc
