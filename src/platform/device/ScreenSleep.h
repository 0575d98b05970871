#pragma once

namespace bc {

/// The display's sleep time-out: whether the screen may dim and sleep while the game runs.
class ScreenSleep {
public:
    enum class Timeout { SystemSetting, NeverSleep };
    /// Applies at once when the video system is up, otherwise when it starts (it is read back
    /// by the window code).
    static void SetTimeout(Timeout timeout);
    [[nodiscard]] static Timeout GetTimeout() { return s_timeout; }

private:
    // Mirrors a device-wide setting, so it is process-wide too.
    static inline Timeout s_timeout = Timeout::SystemSetting;
};

} // namespace bc
