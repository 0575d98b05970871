#pragma once
#include "platform/core/EngineModule.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTarget.h"

#include <memory>
#include <string_view>
#include <vector>

namespace bc {

class Engine;

/// Runs every tween once a frame, after the components' Update and the timed sequences. Add it
/// with engine.AddModule<TweenManager>(); the builders of Tweens find it through the engine.
/// Tweens made during a tick (in callbacks, in LateUpdate) join on the next one. A tween whose
/// target was destroyed is dropped on the next tick without writing anything or calling back.
class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override; // drops the remaining tweens without calling them back
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager of `engine`, or null when it has none.
    [[nodiscard]] static TweenManager* Find(const Engine& engine);
    /// The manager of the target's engine (or of the current engine for other targets), or null.
    [[nodiscard]] static TweenManager* Lookup(const TweenTarget& target);
    /// Like Lookup, for starting a tween: asserts and logs an error when there is none.
    [[nodiscard]] static TweenManager* For(const TweenTarget& target);

    /// Takes a new tween; it plays from the next tick.
    void Add(std::shared_ptr<Tween> tween);

    /// Kills every tween bound to `target`; with `complete` they first jump to their end values
    /// and call OnComplete (endless ones are only killed). Returns how many were killed.
    int Kill(const TweenTarget& target, bool complete = false);
    /// Completes every finite tween bound to `target` (see Tween::Complete); returns how many.
    int Complete(const TweenTarget& target);
    /// Kills every tween whose id is `id`.
    int KillById(std::string_view id, bool complete = false);
    /// Kills every tween.
    int KillAll(bool complete = false);

    /// True when some live tween is bound to `target`.
    [[nodiscard]] bool IsTweening(const TweenTarget& target) const;
    /// Live top-level tweens (sequences count as one).
    [[nodiscard]] size_t ActiveCount() const;

    void Update() override;

private:
    template <class Pred, class Action> int ForEachLive(Pred pred, Action action);

    std::vector<std::shared_ptr<Tween>> m_active;
    std::vector<std::shared_ptr<Tween>> m_added; // made since the last tick
};

} // namespace bc
