#pragma once
#include "core/SingletonMB.h"
#include "platform/device/Haptics.h"

namespace bc {

/// Every vibration request goes through one gate: vibration switched on ("switchVibrate") and at
/// least m_HapticFrequency seconds of game time since the last accepted request, so bursts of
/// events cannot flood the motor. The impacts work without a manager in the scene; the queued
/// beat needs one (it is played from the manager's frame update).
class HapticManager : public SingletonMB<HapticManager> {
public:
    // Shared by the whole game.
    /// Vibration switched on (read from "switchVibrate" when a manager starts).
    static inline bool canVibrate = false;
    /// Game time (s) of the last accepted request.
    static inline double m_LastHaptic = 0.0;
    /// Minimum seconds between accepted requests: 0.6 until a manager sets the tier's value.
    static inline double m_HapticFrequency = 0.6;

    /// Medium impacts still to play in a beat.
    int m_NbrMediumHaptic = 0;
    /// Earliest game time (s) of the next beat impact.
    double m_TimingBeat = 0.0;

    /// canVibrate and the interval since the last accepted request has passed.
    [[nodiscard]] static bool IsHapticReady();

    static void Soft();
    static void ImpactLight();
    static void ImpactMedium();
    static void ImpactHeavy();
    static void Success();
    static void Failure();
    /// Queues one medium impact of a beat (gated like the others); beats come out 0.02 s apart.
    void ImpactMediumBeat();

    /// Flips canVibrate and stores it under "switchVibrate".
    static void SwitchOnOff();
    /// Re-reads "switchVibrate" into canVibrate.
    void refreshIsMute();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static void Request(HapticPattern pattern);
};

} // namespace bc
