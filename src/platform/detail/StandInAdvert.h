#pragma once
#include <functional>
#include <string>

namespace bc {

/// The full-screen advert the desktop SDK shows in a window in place of a real one: a countdown
/// of real time, then a close control. The look is drawn elsewhere; this is its state.
/// An interstitial can be closed only once the countdown is over. A rewarded advert can be closed
/// at any time, but closing it early forfeits the reward.
class StandInAdvert {
public:
    enum class Kind { Interstitial, Rewarded };
    /// Real seconds before an advert counts as watched.
    static constexpr double kCountdownSeconds = 2.0;

    /// Opens it; onClosed(watched) runs once when it closes. Asserts that none is open.
    void Open(Kind kind, std::string placement, std::function<void(bool watched)> onClosed);
    /// Advances the countdown by real seconds.
    void Tick(double realSeconds);
    /// The close control: closes when allowed (see CanClose), otherwise does nothing.
    /// Returns whether it closed.
    bool Close();

    [[nodiscard]] bool IsOpen() const { return m_open; }
    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const std::string& placement() const { return m_placement; }
    /// Seconds left on the countdown, 0 once it is over.
    [[nodiscard]] double RemainingSeconds() const { return m_remaining; }
    [[nodiscard]] bool Watched() const { return m_open && m_remaining <= 0; }
    [[nodiscard]] bool CanClose() const { return m_open && (m_kind == Kind::Rewarded || Watched()); }
    /// The countdown as the screen shows it: whole seconds left, rounded up.
    [[nodiscard]] int CountdownShown() const;

private:
    bool m_open = false;
    Kind m_kind = Kind::Interstitial;
    std::string m_placement;
    double m_remaining = 0;
    std::function<void(bool)> m_onClosed;
};

} // namespace bc
