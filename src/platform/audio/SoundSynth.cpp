/*
 * Synthesizes the sound effects and the background loop from arithmetic and returns them as
 * interleaved 16-bit stereo. For a one-shot, Clip picks a recipe by id, builds mono float layers,
 * adds them at time offsets with MixInto, and passes the sum to Finish, which sets the peak and
 * converts to PCM. Layer amplitudes therefore matter only relative to each other. AmbianceLoop
 * skips Finish because its two channels differ and must share one scale. Calls share no mutable
 * state, and each noise layer seeds its own generator.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <random>

namespace bc {

// The spellings do not follow one pattern (prefix and case vary), so a name cannot be derived from
// its enumerator. The views point at string literals and stay valid for the whole run, so callers
// may store them.
std::string_view ClipName(ClipId id)
{
    switch (id) {
    case ClipId::Menu:
        return "menu";
    case ClipId::GameOver:
        return "gameOver";
    case ClipId::LevelPassed:
        return "m_levelPassed";
    case ClipId::StepPassed:
        return "m_StepPassed";
    case ClipId::Grounded:
        return "grounded";
    case ClipId::Release:
        return "release";
    case ClipId::BumperHitted:
        return "m_BumperHitted";
    case ClipId::BumperDestoyed:
        return "m_BumperDestoyed";
    case ClipId::BallCollected:
        return "m_BallCollected";
    case ClipId::BallReleased:
        return "m_BallReleased";
    case ClipId::BallTeleported:
        return "m_BallTeleported";
    case ClipId::FeverEndingActivated:
        return "m_FeverEndingActivated";
    case ClipId::Ambiance:
        return "ambiance";
    }
    return "unknown";
}

// Returns int because a sample of -32768 has magnitude 32768, one more than int16_t can hold. An
// empty buffer gives 0.
int PcmBuffer::Peak() const
{
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

namespace SoundSynth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// 19845 Hz, a little below the 22050 Hz limit of the sample rate; partials above it are left out.
constexpr float kNyquistGuard = 0.45f * kSampleRate;

// Rounds to the nearest frame, so 0.09 s gives 3969. Negative durations become 0 before the
// conversion to an unsigned type.
std::size_t FrameCount(float seconds)
{
    return static_cast<std::size_t>(std::max(0.0f, std::round(seconds * kSampleRate)));
}

/// Gain of the envelope at sample i of n: starts at exactly 0 and ends at exactly 0.
float EnvelopeGain(const Envelope& e, std::size_t i, std::size_t n)
{
    const float t = static_cast<float>(i) / kSampleRate;
    // Time of the last sample, so the release reaches 0 exactly there. Needs n of at least 1, as n
    // - 1 would wrap at 0.
    const float end = static_cast<float>(n - 1) / kSampleRate;
    const float attack = e.attack > 0.0f ? std::min(t / e.attack, 1.0f) : 1.0f;
    // Decay counts from the first sample, not from the end of the attack: with attack 0.004 and
    // rate 12 the level at full attack is already about 0.95.
    const float decay = e.decayRate > 0.0f ? std::exp(-e.decayRate * t) : 1.0f;
    const float release = e.release > 0.0f ? std::clamp((end - t) / e.release, 0.0f, 1.0f) : 1.0f;
    return attack * decay * release;
}

float WaveSample(Wave wave, float phase, float frequency)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle:
        // asin(sin(phase)) folds the phase into a straight-sided wave between -pi/2 and pi/2; the
        // factor brings it to -1..1.
        return (2.0f / std::numbers::pi_v<float>)*std::asin(std::sin(phase));
    case Wave::Square: {
        // Odd harmonics below Nyquist only, so high notes do not alias into hiss.
        float sum = 0.0f;
        for (int h = 1; h <= 7; h += 2) {
            // At 5000 Hz the harmonics at 5000 and 15000 Hz are kept, and the one at 25000 Hz ends
            // the loop.
            if (frequency * static_cast<float>(h) > kNyquistGuard) break;
            sum += std::sin(phase * static_cast<float>(h)) / static_cast<float>(h);
        }
        return sum * (4.0f / std::numbers::pi_v<float>)*0.8f;
    }
    }
    return 0.0f;
}

// Adds up phase sample by sample instead of computing frequency times time, so the wave stays
// continuous while its frequency glides.
Mono Sweep(float from, float to, float seconds, float amplitude, Wave wave, Envelope envelope)
{
    assert(from > 0.0f && to > 0.0f);
    const std::size_t n = FrameCount(seconds);
    Mono out(n);
    // The loop divides by n - 1, so a sound of one frame is returned as silence and one of zero
    // frames as empty.
    if (n < 2) return Mono(n, 0.0f);
    const float ratio = to / from;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(n - 1);
        // Equal times cover equal musical intervals: from 180 to 55 Hz the halfway point is about
        // 99.5 Hz, not 117.5.
        const float frequency = from * std::pow(ratio, progress);
        out[i] =
            amplitude * EnvelopeGain(envelope, i, n) * WaveSample(wave, static_cast<float>(phase), frequency);
        // Wrapping at a full turn keeps the value small enough to stay precise as a float. It
        // causes no jump, since the square wave uses whole multiples of the phase.
        phase = std::fmod(phase + kTwoPi * frequency / kSampleRate, static_cast<double>(kTwoPi));
    }
    return out;
}

/// Amplitude wobble in place: depth 0 leaves the sound unchanged, 1 swings it to silence.
void Tremolo(Mono& samples, float rate, float depth)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Starts at gain 1 and dips to 1 - depth: depth 0.4 swings between 1 and 0.6.
        samples[i] *= 1.0f - depth * 0.5f * (1.0f - std::cos(kTwoPi * rate * t));
    }
}

// Frequency is in Hz before the pitch factor; start and length are in seconds, and notes may
// overlap.
struct Note {
    float frequency;
    float start;
    float length;
};

Mono Arpeggio(std::initializer_list<Note> notes, float pitch, Wave wave, Envelope envelope, float overtone)
{
    Mono out;
    for (const Note& note : notes) {
        const float f = note.frequency * pitch;
        MixInto(out, Tone(f, note.length, 1.0f, wave, envelope), note.start);
        // The optional octave layer lasts 70% of the note, and is dropped when twice the frequency
        // would reach the guard limit.
        if (overtone > 0.0f && 2.0f * f < kNyquistGuard)
            MixInto(out, Tone(2.0f * f, note.length * 0.7f, overtone, Wave::Sine, envelope), note.start);
    }
    return out;
}

PcmBuffer Finish(Mono samples, float peak)
{
    Normalize(samples, peak);
    return ToStereo(samples);
}

// Clamping comes first so that loud values saturate instead of wrapping. The range is symmetric,
// -32767 to 32767.
int16_t ToSample(float value)
{
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

Mono Tone(float frequency, float seconds, float amplitude, Wave wave, Envelope envelope)
{
    return Sweep(frequency, frequency, seconds, amplitude, wave, envelope);
}

Mono Chirp(float from, float to, float seconds, float amplitude, Wave wave, Envelope envelope)
{
    return Sweep(from, to, seconds, amplitude, wave, envelope);
}

Mono Noise(float seconds, float amplitude, float cutoff, Envelope envelope, uint32_t seed)
{
    const std::size_t n = FrameCount(seconds);
    Mono out(n);
    // Seeds 0 and 1 give the same noise, because zero is not a usable state for this
    // multiplicative generator.
    std::minstd_rand rng(seed == 0 ? 1u : seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    // Share of the gap to the new random value closed per sample: about 0.16 for a 1200 Hz cutoff,
    // and closer to 1 for higher ones.
    const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / kSampleRate);
    float state = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        state += alpha * (white(rng) - state);
        out[i] = state;
    }
    // The filter loses level at low cut-offs; bring the noise back to the asked amplitude.
    Normalize(out, 1.0f);
    // The envelope is applied after filtering, so the filter cannot smear the fade and the ends
    // set by it stay exact.
    for (std::size_t i = 0; i < n; ++i)
        out[i] *= amplitude * EnvelopeGain(envelope, i, n);
    return out;
}

// Sums are not clamped here; Finish rescales them later. Any gap before the offset is filled with
// silence. The source must be a different vector from the target, which may be resized.
void MixInto(Mono& target, const Mono& source, float offsetSeconds)
{
    const std::size_t offset = FrameCount(offsetSeconds);
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[offset + i] += source[i];
}

void Normalize(Mono& samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    // Silent or empty input returns here, which avoids dividing by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples)
        s *= scale;
}

PcmBuffer ToStereo(const Mono& samples, float pan)
{
    // Maps pan -1..1 to 0..pi/2. At the centre both gains are 1; at either end one is 0 and the
    // other about 1.414, so samples above roughly 0.707 then reach the clamp in ToSample.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    // Equal power, scaled so the centre keeps the mono level.
    const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
    PcmBuffer pcm;
    pcm.sampleRate = kSampleRate;
    pcm.samples.resize(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        pcm.samples[2 * i] = ToSample(samples[i] * left);
        pcm.samples[2 * i + 1] = ToSample(samples[i] * right);
    }
    return pcm;
}

// Pitch scales the tones and chirps but not durations, and among the noise layers just the cutoff
// in Release. Braced triples are attack, release and decay rate, in that order.
PcmBuffer Clip(ClipId id, float pitch)
{
    assert(pitch > 0.0f);
    const float p = pitch;
    switch (id) {
    case ClipId::Menu: {
        Mono m = Tone(659.25f * p, 0.09f, 1.0f, Wave::Triangle, {0.004f, 0.03f, 12.0f});
        // Starts 0.02 s before the first tone ends, so the notes overlap; the clip lasts 0.07 +
        // 0.14 = 0.21 s.
        MixInto(m, Tone(880.0f * p, 0.14f, 1.0f, Wave::Sine, {0.004f, 0.05f, 10.0f}), 0.07f);
        return Finish(std::move(m), 0.5f);
    }
    case ClipId::GameOver: {
        Mono m = Arpeggio({{392.0f, 0.0f, 0.15f}, {311.13f, 0.13f, 0.15f}}, p, Wave::Triangle,
                          {0.006f, 0.04f, 5.0f}, 0.2f);
        // The closing glide starts as the second note fades and ends at 0.46 s.
        MixInto(m, Chirp(261.63f * p, 220.0f * p, 0.2f, 1.0f, Wave::Triangle, {0.006f, 0.08f, 4.0f}), 0.26f);
        return Finish(std::move(m), 0.55f);
    }
    case ClipId::LevelPassed: {
        Mono m = Arpeggio({{523.25f, 0.0f, 0.12f},
                           {659.25f, 0.07f, 0.12f},
                           {783.99f, 0.14f, 0.12f},
                           {1046.5f, 0.21f, 0.26f}},
                          p, Wave::Sine, {0.003f, 0.06f, 8.0f}, 0.25f);
        return Finish(std::move(m), 0.55f);
    }
    case ClipId::StepPassed: {
        Mono m = Arpeggio({{783.99f, 0.0f, 0.1f}, {1174.66f, 0.08f, 0.17f}}, p, Wave::Sine,
                          {0.003f, 0.05f, 9.0f}, 0.3f);
        return Finish(std::move(m), 0.5f);
    }
    case ClipId::Grounded: {
        Mono m = Chirp(180.0f * p, 55.0f * p, 0.16f, 1.0f, Wave::Sine, {0.002f, 0.04f, 14.0f});
        MixInto(m, Noise(0.05f, 0.3f, 1200.0f, {0.001f, 0.02f, 40.0f}, 7));
        return Finish(std::move(m), 0.6f);
    }
    case ClipId::Release: {
        Mono m = Noise(0.22f, 1.0f, 2500.0f * p, {0.03f, 0.08f, 3.0f}, 11);
        MixInto(m, Chirp(300.0f * p, 600.0f * p, 0.2f, 0.3f, Wave::Sine, {0.02f, 0.06f, 4.0f}));
        return Finish(std::move(m), 0.4f);
    }
    case ClipId::BumperHitted: {
        Mono m = Chirp(260.0f * p, 720.0f * p, 0.16f, 1.0f, Wave::Triangle, {0.002f, 0.05f, 6.0f});
        MixInto(m, Tone(130.0f * p, 0.08f, 0.5f, Wave::Sine, {0.001f, 0.03f, 30.0f}));
        return Finish(std::move(m), 0.5f);
    }
    case ClipId::BumperDestoyed: {
        Mono m = Noise(0.32f, 1.0f, 3500.0f, {0.001f, 0.1f, 9.0f}, 23);
        MixInto(m, Chirp(500.0f * p, 120.0f * p, 0.3f, 0.7f, Wave::Square, {0.002f, 0.08f, 7.0f}));
        return Finish(std::move(m), 0.55f);
    }
    case ClipId::BallCollected: {
        // Played by the hundred in a burst: short and quiet so overlaps stay well clear of clipping.
        Mono m = Tone(1318.5f * p, 0.06f, 1.0f, Wave::Sine, {0.002f, 0.02f, 45.0f});
        MixInto(m, Tone(2637.0f * p, 0.04f, 0.3f, Wave::Sine, {0.001f, 0.015f, 70.0f}));
        // At this peak, five copies whose peaks coincide would just reach full scale.
        return Finish(std::move(m), 0.2f);
    }
    case ClipId::BallReleased: {
        Mono m = Tone(587.33f * p, 0.05f, 1.0f, Wave::Triangle, {0.002f, 0.02f, 40.0f});
        MixInto(m, Noise(0.02f, 0.2f, 4000.0f, {0.001f, 0.01f, 0.0f}, 5));
        return Finish(std::move(m), 0.3f);
    }
    case ClipId::BallTeleported: {
        Mono m = Chirp(350.0f * p, 2100.0f * p, 0.28f, 1.0f, Wave::Sine, {0.005f, 0.08f, 2.0f});
        // Runs before Finish, so the peak is measured on the wobbling sound.
        Tremolo(m, 30.0f, 0.4f);
        return Finish(std::move(m), 0.45f);
    }
    case ClipId::FeverEndingActivated: {
        // Notes start every 0.05 s and last at least 0.12 s, so up to three sound together.
        // Overtone 0 skips the octave layer.
        Mono m = Arpeggio({{440.0f, 0.0f, 0.12f},
                           {554.37f, 0.05f, 0.12f},
                           {659.25f, 0.1f, 0.12f},
                           {880.0f, 0.15f, 0.12f},
                           {1108.73f, 0.2f, 0.12f},
                           {1318.5f, 0.25f, 0.16f}},
                          p, Wave::Square, {0.003f, 0.04f, 12.0f}, 0.0f);
        MixInto(m, Chirp(220.0f * p, 880.0f * p, 0.45f, 0.4f, Wave::Triangle, {0.02f, 0.1f, 1.0f}));
        return Finish(std::move(m), 0.55f);
    }
    // Pitch is ignored here, since the loop needs its own cycle-aligned frequencies.
    case ClipId::Ambiance:
        return AmbianceLoop();
    }
    return {};
}

PcmBuffer AmbianceLoop(float seconds)
{
    const std::size_t n = std::max<std::size_t>(FrameCount(seconds), 2);
    const float length = static_cast<float>(n) / kSampleRate;
    // Every periodic part runs a whole number of cycles over the loop, so sample n would equal
    // sample 0: the loop point is seamless by construction.
    const auto wholeCycles = [length](float frequency) {
        // In a 4 s loop 164.81 Hz makes 659.24 cycles, so it becomes 659 cycles, or 164.75 Hz. At
        // least one cycle is kept.
        return std::max(1.0f, std::round(frequency * length)) / length;
    };

    Mono channels[2] = {Mono(n, 0.0f), Mono(n, 0.0f)};
    const float chord[] = {110.0f, 164.81f, 220.0f, 277.18f, 329.63f};
    const float weights[] = {1.0f, 0.7f, 0.55f, 0.35f, 0.25f};
    const float swell = wholeCycles(0.25f);
    for (int c = 0; c < 2; ++c) {
        for (std::size_t k = 0; k < std::size(chord); ++k) {
            // A second voice one cycle per loop apart makes a slow chorus beat.
            const float f1 = wholeCycles(chord[k]);
            // In a 4 s loop the second voice is 0.25 Hz higher on the left and 0.5 Hz on the
            // right, so it still fits whole cycles while the channels beat at different rates.
            const float f2 = f1 + (c == 0 ? 1.0f : 2.0f) / length;
            const float lfoPhase = static_cast<float>(k) * 1.3f + static_cast<float>(c) * 0.9f;
            for (std::size_t i = 0; i < n; ++i) {
                const float t = static_cast<float>(i) / kSampleRate;
                const float lfo = 0.6f + 0.4f * std::sin(kTwoPi * swell * t + lfoPhase);
                channels[c][i] +=
                    weights[k] * lfo * 0.5f * (std::sin(kTwoPi * f1 * t) + std::sin(kTwoPi * f2 * t));
            }
        }

        // Wind: filtered noise is not periodic, so its tail is cross-faded into its head.
        const std::size_t fade = std::min<std::size_t>(n / 4, FrameCount(0.5f));
        // Asks for fade extra frames, which the cross-fade reads at wind[n + i]. The zero envelope
        // keeps the level flat, and a separate seed per channel makes the sides differ.
        Mono wind = Noise(static_cast<float>(n + fade) / kSampleRate, 1.0f, 500.0f, {0.0f, 0.0f, 0.0f},
                          101u + static_cast<uint32_t>(c));
        for (std::size_t i = 0; i < n; ++i) {
            float w = wind[i];
            if (i < fade) {
                const float x = static_cast<float>(i) / static_cast<float>(fade);
                // At i = 0 this is wind[n], the natural successor of the loop's last sample wind[n
                // - 1], so the wrap is continuous. The square roots keep the power steady, as the
                // two weights squared add up to 1.
                w = wind[i] * std::sqrt(x) + wind[n + i] * std::sqrt(1.0f - x);
            }
            const float t = static_cast<float>(i) / kSampleRate;
            // Uses the same whole-cycle swell, so the gusts also meet at the loop point.
            const float gust = 0.5f + 0.5f * std::sin(kTwoPi * swell * t + static_cast<float>(c) * 2.0f);
            channels[c][i] += 0.6f * gust * w;
        }
    }

    float largest = 0.0f;
    for (const Mono& ch : channels)
        for (float s : ch)
            largest = std::max(largest, std::abs(s));
    // One scale for both channels preserves their balance; the louder one peaks at 0.35 of full
    // scale.
    const float scale = largest > 0.0f ? 0.35f / largest : 0.0f;

    PcmBuffer pcm;
    pcm.sampleRate = kSampleRate;
    pcm.samples.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        pcm.samples[2 * i] = ToSample(channels[0][i] * scale);
        pcm.samples[2 * i + 1] = ToSample(channels[1][i] * scale);
    }
    return pcm;
}

} // namespace SoundSynth
} // namespace bc
