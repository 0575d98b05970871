/*
 * Judges generated sounds by their numbers: length, peak, the samples at both ends and the steps
 * between neighbours. The clip tests ask for finished stereo buffers and read single values
 * through one helper, while the last test builds a tone by hand and passes it through mixing,
 * levelling and panning.
 */
#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bc {
namespace {

// The ambiance is left out because it is a long loop, with limits of its own in a separate test.
constexpr ClipId kOneShots[] = {
    ClipId::Menu,          ClipId::GameOver,     ClipId::LevelPassed,    ClipId::StepPassed,
    ClipId::Grounded,      ClipId::Release,      ClipId::BumperHitted,   ClipId::BumperDestoyed,
    ClipId::BallCollected, ClipId::BallReleased, ClipId::BallTeleported, ClipId::FeverEndingActivated,
};

int Sample(const PcmBuffer& pcm, std::size_t frame, int channel)
{
    // Left and right samples alternate, so frame 3 on channel 1 is at index 7. The frame must be
    // below Frames().
    return pcm.samples[2 * frame + channel];
}

TEST(SoundSynthTest, OneShotsAreShortUnclippedAndStartAndEndInSilence)
{
    for (ClipId id : kOneShots) {
        SCOPED_TRACE(std::string(ClipName(id)));
        const PcmBuffer pcm = SoundSynth::Clip(id);
        EXPECT_EQ(pcm.sampleRate, 44100);
        EXPECT_GT(pcm.Seconds(), 0.02);
        EXPECT_LT(pcm.Seconds(), 0.5);
        EXPECT_GT(pcm.Peak(), 3000) << "audible";
        EXPECT_LT(pcm.Peak(), 32767 * 9 / 10) << "headroom below full scale";
        for (int ch = 0; ch < 2; ++ch) {
            // A jump from or to a non-zero sample at either end is a click.
            EXPECT_LE(std::abs(Sample(pcm, 0, ch)), 1);
            EXPECT_LE(std::abs(Sample(pcm, pcm.Frames() - 1, ch)), 1);
        }
    }
}

TEST(SoundSynthTest, ClipsAreDistinctAndDeterministic)
{
    std::vector<PcmBuffer> clips;
    for (ClipId id : kOneShots)
        clips.push_back(SoundSynth::Clip(id));
    for (std::size_t a = 0; a < clips.size(); ++a) {
        EXPECT_EQ(SoundSynth::Clip(kOneShots[a]).samples, clips[a].samples) << ClipName(kOneShots[a]);
        // Starting at a + 1 compares each pair once and never a clip with itself.
        for (std::size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_NE(clips[a].samples, clips[b].samples)
                << ClipName(kOneShots[a]) << " vs " << ClipName(kOneShots[b]);
    }
}

TEST(SoundSynthTest, BallCollectedIsShortSoftAndPitchVaries)
{
    const PcmBuffer normal = SoundSynth::Clip(ClipId::BallCollected);
    const PcmBuffer higher = SoundSynth::Clip(ClipId::BallCollected, 1.05f);
    EXPECT_NEAR(normal.Seconds(), 0.06, 0.005);
    EXPECT_LT(normal.Peak(), 32767 / 4) << "many overlap in a burst";
    // Pitch changes the waveform but not the length, so the two buffers differ in content at the
    // same frame count.
    EXPECT_EQ(higher.Frames(), normal.Frames());
    EXPECT_NE(higher.samples, normal.samples);
}

TEST(SoundSynthTest, AmbianceLoopJoinsWithoutAClick)
{
    const PcmBuffer loop = SoundSynth::AmbianceLoop(4.0f);
    EXPECT_NEAR(loop.Seconds(), 4.0, 0.001);
    EXPECT_GT(loop.Peak(), 3000);
    EXPECT_LT(loop.Peak(), 32767 / 2);
    for (int ch = 0; ch < 2; ++ch) {
        int largestStep = 0;
        for (std::size_t i = 1; i < loop.Frames(); ++i)
            largestStep = std::max(largestStep, std::abs(Sample(loop, i, ch) - Sample(loop, i - 1, ch)));
        // When the loop repeats, frame 0 follows the last frame, so this is the step heard at the
        // join. It is measured against the largest step inside the same channel.
        const int seam = std::abs(Sample(loop, 0, ch) - Sample(loop, loop.Frames() - 1, ch));
        EXPECT_LE(seam, largestStep) << "the loop point must look like any other step, channel " << ch;
        // Without this cap, one big jump inside the loop would let an equally big one pass at the
        // seam.
        EXPECT_LT(largestStep, 2000);
    }
}

TEST(SoundSynthTest, BuildingBlocks)
{
    const SoundSynth::Envelope env{0.01f, 0.01f, 0.0f};
    const auto tone = SoundSynth::Tone(441.0f, 0.1f, 0.5f, SoundSynth::Wave::Sine, env);
    // 0.1 seconds at 44100 frames a second is 4410 samples.
    ASSERT_EQ(tone.size(), 4410u);
    EXPECT_EQ(tone.front(), 0.0f);
    EXPECT_NEAR(*std::max_element(tone.begin(), tone.end()), 0.5f, 0.01f);

    SoundSynth::Mono mix = tone;
    SoundSynth::MixInto(mix, tone, 0.1f);
    // The second copy starts 0.1 seconds in, at sample 4410, and runs for 4410 more, so the mix
    // has to grow to 8820.
    EXPECT_EQ(mix.size(), 8820u);

    SoundSynth::Normalize(mix, 0.25f);
    EXPECT_NEAR(*std::max_element(mix.begin(), mix.end()), 0.25f, 1e-4f);

    const PcmBuffer left = SoundSynth::ToStereo(tone, -1.0f);
    // The tone peaks near 0.5, about 16383 of 32767, so panning hard left must keep nearly its
    // full level on that side.
    EXPECT_GT(left.Peak(), 16000);
    EXPECT_EQ(left.samples[2 * 1000 + 1], 0) << "hard left leaves the right channel silent";
}

} // namespace
} // namespace bc
