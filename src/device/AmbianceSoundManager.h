#pragma once
#include "core/SingletonMB.h"

namespace bc {

class AudioSystem;

/// The background ambiance. Its object survives scene loads; it plays only when the remote switch
/// LaunchOpsTestsConfig.AmbientSounds is on and the stored "switchSon" is 1.
class AmbianceSoundManager : public SingletonMB<AmbianceSoundManager> {
public:
    /// The audio output, found at creation.
    AudioSystem* m_AmbianceSource = nullptr;

    /// Starts the ambiance when both switches allow it, stops it otherwise. The remote switch is
    /// read at each call, so a later fetch of the records counts from the next call on.
    void PlayAmbiance();

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_duplicate = false;
};

} // namespace bc
