#pragma once
#include "platform/core/Component.h"

namespace bc {

/// Developer hooks of a debug build of the scene: ClearData for a debug button, and the key L
/// restarts from the start-up scene.
class DebugFunction : public Component {
public:
    /// Erases the game's whole settings store, so the next start is a fresh install's. The
    /// publishing SDK's own keys (its StoreKeyPrefix: the chosen cohort, games reported, the
    /// consent answer) stay: a phone's SDK keeps that state apart from the game's, and it is what a
    /// tester set up on purpose.
    void ClearData();

protected:
    /// L loads "launcher_01": the remote-configuration wait and then the game start again.
    void Update() override;
};

} // namespace bc
