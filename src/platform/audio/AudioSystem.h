#pragma once
#include "platform/audio/SoundSynth.h"
#include "platform/core/EngineModule.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace bc {

struct AudioOptions {
    /// No sound device at all (headless runs): plays are only recorded.
    bool silent = false;
    /// Mixer channels; channel 0 is kept for the ambiance, the rest serve one-shots.
    int channels = 32;
    /// 0..1, applied to every one-shot channel.
    float effectsVolume = 0.8f;
    /// 0..1, applied to the ambiance channel.
    float ambianceVolume = 0.5f;
    /// Oldest play records are dropped beyond this many (totals per clip are kept regardless).
    std::size_t maxRecords = 10000;
};

/// One request to play a clip, as the tests see it.
struct PlayRecord {
    ClipId clip;
    std::string_view name; ///< slot name, see ClipName
    uint64_t frame;        ///< frame counter given to SetClock
    double time;           ///< seconds given to SetClock
    bool audible;          ///< a mixer channel took it (false when silent or every channel was busy)
};

/// Sound output: overlapping one-shots and one looping ambiance, over SDL2_mixer.
/// Clips are synthesized when the device opens and live as long as this object. Failing to open
/// the device is a warning, after which the system runs silent. Only one AudioSystem owns the
/// device at a time; a second one runs silent. As an engine module it stamps its records with the
/// current engine's frame and game time.
class AudioSystem : public EngineModule {
public:
    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// True when nothing is heard: asked to be silent, or the device could not be opened.
    [[nodiscard]] bool IsSilent() const { return !m_device; }

    /// Stamp for the play records (the module does it at the start of every frame).
    void SetClock(uint64_t frame, double seconds);
    void BeginFrame() override;

    /// Plays a clip once on a free channel: a running one-shot is never cut. When every channel
    /// is busy the request is dropped (still recorded). `variant` picks one of VariantCount
    /// pitch variations (out-of-range values wrap).
    void PlayOneShot(ClipId clip, int variant = 0);
    /// Pitch variations held for a clip (1 for most; several for the ball sounds that come in bursts).
    [[nodiscard]] static int VariantCount(ClipId clip);

    /// Starts the looping ambiance; no effect when it already plays (it does not restart).
    void PlayAmbiance();
    void StopAmbiance();
    [[nodiscard]] bool IsAmbiancePlaying() const { return m_ambianceOn; }

    /// 0..1 (clamped).
    void SetEffectsVolume(float volume);
    [[nodiscard]] float EffectsVolume() const { return m_options.effectsVolume; }
    void SetAmbianceVolume(float volume);
    [[nodiscard]] float AmbianceVolume() const { return m_options.ambianceVolume; }

    /// One-shot channels sounding right now (always 0 when silent).
    [[nodiscard]] int ChannelsBusy() const;

    /// Recent plays, oldest first (ambiance starts included).
    [[nodiscard]] const std::deque<PlayRecord>& Plays() const { return m_plays; }
    /// Every request of this clip since creation or ClearPlays.
    [[nodiscard]] std::size_t PlayCount(ClipId clip) const
    {
        return m_counts[static_cast<std::size_t>(clip)];
    }
    void ClearPlays();

private:
    struct Device;
    struct LoadedClip;

    void Record(ClipId clip, bool audible);
    void ApplyVolumes();

    AudioOptions m_options;
    std::unique_ptr<Device> m_device; // null when silent
    std::array<std::vector<LoadedClip>, kClipCount> m_clips;
    std::deque<PlayRecord> m_plays;
    std::array<std::size_t, kClipCount> m_counts{};
    uint64_t m_frame = 0;
    double m_time = 0.0;
    bool m_ambianceOn = false;
};

} // namespace bc
