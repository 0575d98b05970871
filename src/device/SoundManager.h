#pragma once
#include "core/SingletonMB.h"
#include "platform/audio/SoundSynth.h"

#include <cstdint>

namespace bc {

class AudioSystem;

/// Plays the game's short effects as overlapping one-shots. Muted by the stored "switchSon".
/// Callers name the effect; the clip behind each slot is set by the template.
class SoundManager : public SingletonMB<SoundManager> {
public:
    /// Effects are audible; shared by every instance, survives scene loads.
    static inline bool isOn = false;

    /// The audio output, found at start (none in bare engines: nothing plays).
    AudioSystem* SourceSound = nullptr;

    // Clip slots.
    ClipId menu = ClipId::Menu;
    ClipId gameOver = ClipId::GameOver;
    ClipId m_levelPassed = ClipId::LevelPassed;
    ClipId m_StepPassed = ClipId::StepPassed;
    ClipId grounded = ClipId::Grounded;
    ClipId release = ClipId::Release;
    ClipId m_BumperHitted = ClipId::BumperHitted;
    ClipId m_BumperDestoyed = ClipId::BumperDestoyed;
    ClipId m_BallCollected = ClipId::BallCollected;
    ClipId m_BallReleased = ClipId::BallReleased;
    ClipId m_BallTeleported = ClipId::BallTeleported;
    ClipId m_FeverEndingActivated = ClipId::FeverEndingActivated;

    void playBallCollected();
    void playStepPassed() { Play(m_StepPassed); }
    void playLevelPassed() { Play(m_levelPassed); }
    void playBumperHitted() { Play(m_BumperHitted); }
    void playBallTeleported() { Play(m_BallTeleported); }
    void playFeverEndingActivated() { Play(m_FeverEndingActivated); }
    void playMenu() { Play(menu); }
    void playGameOver() { Play(gameOver); }
    void playGrounded() { Play(grounded); }
    void playBallReleased() { Play(m_BallReleased); }
    void playBumperDestoyed() { Play(m_BumperDestoyed); }

    /// Flips isOn and stores it under "switchSon". Leaves the ambiance as it is.
    void SwitchOnOff();
    /// Re-reads "switchSon" into isOn, then lets the ambiance follow it.
    void refreshIsMute();

protected:
    void Awake() override;
    void Start() override;

private:
    void Play(ClipId clip, int variant = 0);
    uint32_t m_variantSeed = 0x9e3779b9u; // own sequence: sounds never consume the game's random draws
};

} // namespace bc
