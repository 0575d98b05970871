#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace bc {

/// Every clip the game can play. The names returned by ClipName are the clip slot names.
enum class ClipId {
    Menu,
    GameOver,
    LevelPassed,
    StepPassed,
    Grounded,
    Release,
    BumperHitted,
    BumperDestoyed,
    BallCollected,
    BallReleased,
    BallTeleported,
    FeverEndingActivated,
    Ambiance,
};
inline constexpr int kClipCount = static_cast<int>(ClipId::Ambiance) + 1;

/// Slot name of a clip ("menu", "m_BallCollected", ..., "ambiance").
[[nodiscard]] std::string_view ClipName(ClipId id);

/// Interleaved stereo 16-bit PCM (left, right, left, ...).
struct PcmBuffer {
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    [[nodiscard]] std::size_t Frames() const { return samples.size() / 2; }
    [[nodiscard]] double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
    /// Largest absolute sample value.
    [[nodiscard]] int Peak() const;
};

/// Pure sound synthesis. Mono building blocks work on float samples in -1..1 at kSampleRate;
/// ToStereo turns the result into PCM. The same arguments always give the same samples.
namespace SoundSynth {

inline constexpr int kSampleRate = 44100;

enum class Wave {
    Sine,
    Triangle,
    Square, // band-limited: odd harmonics up to the 7th, so it stays soft
};

/// Linear attack, exponential decay, linear release to exact silence at the end.
struct Envelope {
    float attack = 0.005f;  ///< seconds from silence to full level
    float release = 0.02f;  ///< seconds from the decayed level to silence, at the end
    float decayRate = 0.0f; ///< 1/seconds of exponential decay after the attack (0: sustained)
};

using Mono = std::vector<float>;

/// A tone of fixed frequency (Hz), duration (s) and amplitude (0..1).
[[nodiscard]] Mono Tone(float frequency, float seconds, float amplitude, Wave wave, Envelope envelope);
/// A tone whose frequency glides exponentially from `from` to `to` Hz over its duration.
[[nodiscard]] Mono Chirp(float from, float to, float seconds, float amplitude, Wave wave, Envelope envelope);
/// White noise through a one-pole low-pass filter of the given cut-off (Hz); `seed` picks the noise.
[[nodiscard]] Mono Noise(float seconds, float amplitude, float cutoff, Envelope envelope, uint32_t seed);

/// Adds `source` into `target` starting at `offsetSeconds`, growing `target` as needed.
void MixInto(Mono& target, const Mono& source, float offsetSeconds = 0.0f);
/// Scales the samples so that the largest magnitude equals `peak` (silence stays silence).
void Normalize(Mono& samples, float peak);
/// Mono to interleaved stereo; `pan` from -1 (left) to 1 (right), equal power. Values are
/// clamped to full scale, so a caller that normalised below 1 never clips.
[[nodiscard]] PcmBuffer ToStereo(const Mono& samples, float pan = 0.0f);

/// The game's clips. One-shots last under 0.5 s, start and end in silence and peak well below
/// full scale. `pitch` multiplies every frequency (1 = as designed; callers vary the ball sound by
/// a few percent so a burst does not drone).
[[nodiscard]] PcmBuffer Clip(ClipId id, float pitch = 1.0f);

/// The looping background: a soft pad with a breath of wind, `seconds` long, whose last frame
/// flows into its first without a click.
[[nodiscard]] PcmBuffer AmbianceLoop(float seconds = 4.0f);

} // namespace SoundSynth
} // namespace bc
