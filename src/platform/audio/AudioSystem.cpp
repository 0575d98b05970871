/*
 * Plays synthesised clips through SDL_mixer on three sets of channels: one for the ambiance, a
 * small group for burst clips and the rest for other effects. The constructor claims the device,
 * opens it and renders the clips; on failure it leaves the device pointer null. The play methods
 * still record plays then, marked as not audible, so callers need no special case. Volume changes
 * are stored and pushed to the channels, while the stored clock stamps the records.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace bc {

namespace {

constexpr int kAmbianceChannel = 0;
// Burst clips (balls landing by the hundred) are held to a few channels of their own so they can
// never starve the other effects.
constexpr int kBurstTag = 1;
constexpr int kEffectTag = 2;
constexpr int kBurstChannels = 8;

// VariantCount takes its number from this table, so a sixth pitch would give BallCollected a sixth
// variant.
constexpr float kBallPitches[] = {0.94f, 0.97f, 1.0f, 1.03f, 1.06f};

bool IsBurstClip(ClipId clip)
{
    return clip == ClipId::BallCollected || clip == ClipId::BallReleased;
}

// The mixer is one per process; this only stops two AudioSystems from sharing it.
std::atomic<bool> g_deviceTaken{false};

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Expects 0 to 1, which the clamped options guarantee; MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int ToMixVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

/// Holds the opened device; closing it is the last thing the AudioSystem does.
struct AudioSystem::Device {
    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device()
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Released last, so another AudioSystem cannot claim the mixer before it has shut down.
        g_deviceTaken = false;
    }
    int channels = 0;
};

/// The PCM outlives its chunk: the chunk only points into it (members are destroyed in reverse).
struct AudioSystem::LoadedClip {
    PcmBuffer pcm;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
};

AudioSystem::AudioSystem(AudioOptions options) : m_options(options)
{
    m_options.effectsVolume = std::clamp(m_options.effectsVolume, 0.0f, 1.0f);
    m_options.ambianceVolume = std::clamp(m_options.ambianceVolume, 0.0f, 1.0f);
    // At least 10 channels: number 0 for the ambiance, 1 to 8 for bursts and 9 for other effects.
    m_options.channels = std::max(m_options.channels, kBurstChannels + 2);
    if (m_options.silent) return;

    // The exchange claims the device in one step. Until a Device exists, each failure below has to
    // undo its own steps and give the claim back.
    if (g_deviceTaken.exchange(true)) {
        Log::Warning("Audio: the sound device is already in use; this audio system runs silent");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); running silent");
        g_deviceTaken = false;
        return;
    }
    // No format change allowed: SDL converts for us, so our 44.1 kHz stereo PCM plays as is.
    if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("Audio: could not open the mixer (") + Mix_GetError() + "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceTaken = false;
        return;
    }
    m_device = std::make_unique<Device>();
    m_device->channels = Mix_AllocateChannels(m_options.channels);
    Mix_ReserveChannels(1); // the ambiance channel is never picked for a one-shot
    // The range is inclusive; with 16 channels, bursts get 1 to 8 and other effects 9 to 15.
    Mix_GroupChannels(1, kBurstChannels, kBurstTag);
    Mix_GroupChannels(kBurstChannels + 1, m_device->channels - 1, kEffectTag);

    for (int i = 0; i < kClipCount; ++i) {
        const auto id = static_cast<ClipId>(i);
        for (int v = 0; v < VariantCount(id); ++v) {
            LoadedClip clip;
            const float pitch = VariantCount(id) > 1 ? kBallPitches[v] : 1.0f;
            clip.pcm = SoundSynth::Clip(id, pitch);
            auto* bytes = reinterpret_cast<Uint8*>(clip.pcm.samples.data());
            // In bytes, not samples: one second of 44.1 kHz stereo has 88,200 samples and 176,400
            // bytes.
            const auto length = static_cast<Uint32>(clip.pcm.samples.size() * sizeof(int16_t));
            // The mixer does not copy the samples, so they must stay in place for as long as the
            // chunk exists.
            clip.chunk.reset(Mix_QuickLoad_RAW(bytes, length));
            if (!clip.chunk)
                Log::Warning(std::string("Audio: clip ") + std::string(ClipName(id)) +
                             " could not be loaded (" + Mix_GetError() + ")");
            // A clip that failed to load is stored too, which keeps variant numbers aligned; the
            // play methods skip its null chunk.
            m_clips[static_cast<std::size_t>(i)].push_back(std::move(clip));
        }
    }
    ApplyVolumes();
}

AudioSystem::~AudioSystem()
{
    // Playback stops first, since the channels read from the samples about to be freed.
    if (m_device) Mix_HaltChannel(-1);
    for (auto& variants : m_clips)
        variants.clear(); // chunks go before the device closes
    m_device.reset();
}

void AudioSystem::SetClock(uint64_t frame, double seconds)
{
    m_frame = frame;
    m_time = seconds;
}

void AudioSystem::BeginFrame()
{
    // With no current engine the previous clock values stay in use.
    if (const Engine* engine = Engine::TryCurrent())
        SetClock(engine->time().frameCount(), engine->time().time());
}

int AudioSystem::VariantCount(ClipId clip)
{
    return clip == ClipId::BallCollected ? static_cast<int>(std::size(kBallPitches)) : 1;
}

void AudioSystem::PlayOneShot(ClipId clip, int variant)
{
    if (clip == ClipId::Ambiance) {
        PlayAmbiance();
        return;
    }
    bool audible = false;
    if (m_device) {
        const auto& variants = m_clips[static_cast<std::size_t>(clip)];
        const int count = static_cast<int>(variants.size());
        if (count > 0) {
            // Wraps the variant into range: with 5 of them, 7 gives 2 and -1 gives 4.
            const int index = ((variant % count) + count) % count;
            Mix_Chunk* chunk = variants[static_cast<std::size_t>(index)].chunk.get();
            // For other effects, -1 (none free in their group) lets the mixer take any free channel.
            const int channel = Mix_GroupAvailable(IsBurstClip(clip) ? kBurstTag : kEffectTag);
            // A burst with no free channel is dropped, since passing -1 on would let it take an
            // effect channel.
            const bool dropped = IsBurstClip(clip) && channel < 0;
            if (chunk && !dropped) audible = Mix_PlayChannel(channel, chunk, 0) >= 0;
        }
    }
    Record(clip, audible);
}

void AudioSystem::PlayAmbiance()
{
    if (m_ambianceOn) return;
    // Set even without a device, so repeated calls record one start until StopAmbiance.
    m_ambianceOn = true;
    bool audible = false;
    if (m_device) {
        const auto& variants = m_clips[static_cast<std::size_t>(ClipId::Ambiance)];
        if (!variants.empty() && variants.front().chunk)
            audible = Mix_PlayChannel(kAmbianceChannel, variants.front().chunk.get(), -1) >= 0;
    }
    Record(ClipId::Ambiance, audible);
}

void AudioSystem::StopAmbiance()
{
    if (!m_ambianceOn) return;
    m_ambianceOn = false;
    if (m_device) Mix_HaltChannel(kAmbianceChannel);
}

void AudioSystem::SetEffectsVolume(float volume)
{
    m_options.effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::SetAmbianceVolume(float volume)
{
    m_options.ambianceVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void AudioSystem::ApplyVolumes()
{
    if (!m_device) return;
    Mix_Volume(kAmbianceChannel, ToMixVolume(m_options.ambianceVolume));
    for (int ch = 1; ch < m_device->channels; ++ch)
        Mix_Volume(ch, ToMixVolume(m_options.effectsVolume));
}

int AudioSystem::ChannelsBusy() const
{
    if (!m_device) return 0;
    int busy = 0;
    for (int ch = 1; ch < m_device->channels; ++ch)
        busy += Mix_Playing(ch) ? 1 : 0;
    return busy;
}

void AudioSystem::ClearPlays()
{
    m_plays.clear();
    m_counts.fill(0);
}

void AudioSystem::Record(ClipId clip, bool audible)
{
    // Counts go up even when records are off, and they are not reduced when the oldest record is
    // dropped at the limit.
    ++m_counts[static_cast<std::size_t>(clip)];
    if (m_options.maxRecords == 0) return;
    if (m_plays.size() >= m_options.maxRecords) m_plays.pop_front();
    m_plays.push_back({clip, ClipName(clip), m_frame, m_time, audible});
}

} // namespace bc
