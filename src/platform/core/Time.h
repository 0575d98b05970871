#pragma once
#include <cstdint>

namespace bc {

/// The engine's clocks. Game time follows the time scale; real time does not.
class Time {
public:
    /// Game time since start, seconds.
    [[nodiscard]] double time() const { return m_time; }
    /// Real time since start, seconds.
    [[nodiscard]] double realtimeSinceStartup() const { return m_realTime; }
    /// Game time of the physics clock (advances by whole steps).
    [[nodiscard]] double fixedTime() const { return m_fixedTime; }
    /// Game seconds of this frame (scaled, bounded by maximumDeltaTime).
    [[nodiscard]] float deltaTime() const { return m_deltaTime; }
    /// Real seconds of this frame.
    [[nodiscard]] float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    [[nodiscard]] float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    /// Physics step length in game seconds; may change at any time, even between steps.
    [[nodiscard]] float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void setFixedDeltaTime(float step) { m_fixedDeltaTime = step > 1e-4f ? step : 1e-4f; }
    /// Bound on the game time one frame may advance, so a slow frame cannot snowball.
    [[nodiscard]] float maximumDeltaTime() const { return m_maximumDeltaTime; }
    void setMaximumDeltaTime(float v) { m_maximumDeltaTime = v; }
    /// Frames per second the windowed runner aims for; -1 = as the display allows.
    [[nodiscard]] int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    [[nodiscard]] uint64_t frameCount() const { return m_frameCount; }
    /// Physics steps run since start.
    [[nodiscard]] uint64_t fixedStepCount() const { return m_fixedStepCount; }

private:
    friend class Engine;
    double m_time = 0, m_realTime = 0, m_fixedTime = 0;
    float m_deltaTime = 0, m_unscaledDeltaTime = 0;
    float m_timeScale = 1;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    int m_targetFrameRate = -1;
    uint64_t m_frameCount = 0, m_fixedStepCount = 0;
};

} // namespace bc
