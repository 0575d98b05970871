#pragma once
#include "core/SingletonMB.h"

#include <functional>

namespace bc
{

class AudioSystem;

/// The background ambiance. Its object survives scene loads; it plays only when the remote switch
/// LaunchOpsTestsConfig.AmbientSounds is on and the stored "switchSon" is 1.
class AmbianceSoundManager : public SingletonMB<AmbianceSoundManager>
{
public:
    /// The audio output, found at creation.
    AudioSystem* m_AmbianceSource = nullptr;

    /// Starts the ambiance when both switches allow it, stops it otherwise.
    void PlayAmbiance();

    /// Reads LaunchOpsTestsConfig.AmbientSounds. Until the remote records are wired in, it is this
    /// hook, or the record's default (off) when the hook is empty.
    static inline std::function<bool()> AmbientSoundsSwitch;

protected:
    void Awake() override;
    void Start() override;

private:
    bool m_duplicate = false;
};

} // namespace bc
