#pragma once

namespace bc {

class Engine;

/// A service plugged into the frame loop (physics, input, tweens, rendering, audio...).
/// Hooks run in this order each frame; modules run in the order they were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of the frame, before anything else (input polling).
    virtual void BeginFrame() {}
    /// One physics step of `step` game seconds, after the components' FixedUpdate.
    virtual void FixedStep(float step) { (void)step; }
    /// After the components' Update and the timed sequences (tweens).
    virtual void Update() {}
    /// After the components' LateUpdate.
    virtual void LateUpdate() {}
    /// Drawing.
    virtual void Render() {}
    /// After deferred destruction and scene loads.
    virtual void EndFrame() {}
    /// A scene has just been built and woken.
    virtual void OnSceneLoaded() {}
};

} // namespace bc
