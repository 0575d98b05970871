/*
 * Tests sound playback without listening to it, through the log of plays, the count per clip and
 * the number of busy channels. The fixture picks SDL's dummy driver, so a device can open on a
 * machine without sound hardware; other tests ask for silence or force it. Only one system at a
 * time gets the device, so each test lets its own go out of scope before the next begins.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace bc {
namespace {

class AudioSystemTest : public ::testing::Test {
protected:
    // The last argument, 0, keeps a driver already set in the environment. This has to happen
    // before an AudioSystem is constructed, as that is when the device is opened.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(AudioSystemTest, PlaysAreRecordedWithTheClock)
{
    AudioSystem audio;
    ASSERT_FALSE(audio.IsSilent()) << "the dummy driver always opens";
    // The clock is stamped on each play as it is made, so the first record keeps frame 12 after
    // the clock moves on to 13.
    audio.SetClock(12, 0.2);
    audio.PlayOneShot(ClipId::StepPassed);
    audio.SetClock(13, 0.25);
    audio.PlayOneShot(ClipId::BallCollected, 3);

    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].name, "m_StepPassed");
    EXPECT_EQ(audio.Plays()[0].frame, 12u);
    EXPECT_EQ(audio.Plays()[1].name, "m_BallCollected");
    EXPECT_DOUBLE_EQ(audio.Plays()[1].time, 0.25);
    EXPECT_TRUE(audio.Plays()[0].audible);
    EXPECT_TRUE(audio.Plays()[1].audible);
    EXPECT_EQ(audio.PlayCount(ClipId::StepPassed), 1u);
}

TEST_F(AudioSystemTest, OverlappingOneShotsBothPlay)
{
    AudioSystem audio;
    ASSERT_FALSE(audio.IsSilent());
    audio.PlayOneShot(ClipId::LevelPassed);
    audio.PlayOneShot(ClipId::LevelPassed); // the same clip again does not cut the first
    audio.PlayOneShot(ClipId::GameOver);
    // Read straight after the plays, while all three clips are still sounding.
    EXPECT_EQ(audio.ChannelsBusy(), 3);
}

TEST_F(AudioSystemTest, BallBurstsCannotStarveOtherEffects)
{
    AudioSystem audio;
    ASSERT_FALSE(audio.IsSilent());
    for (int i = 0; i < 200; ++i)
        audio.PlayOneShot(ClipId::BallCollected, i);
    EXPECT_EQ(audio.PlayCount(ClipId::BallCollected), 200u);
    // All 200 plays are counted, but the burst may hold no more than 8 channels, which leaves room
    // for the next effect to be heard.
    EXPECT_LE(audio.ChannelsBusy(), 8);
    audio.PlayOneShot(ClipId::FeverEndingActivated);
    EXPECT_TRUE(audio.Plays().back().audible);
}

TEST_F(AudioSystemTest, AmbianceStartsOnceAndStops)
{
    AudioSystem audio;
    ASSERT_FALSE(audio.IsSilent());
    audio.PlayAmbiance();
    audio.PlayAmbiance(); // already playing: not restarted
    EXPECT_TRUE(audio.IsAmbiancePlaying());
    // The repeated call is not even counted; only a start after a stop raises the count to 2.
    EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), 1u);
    EXPECT_EQ(audio.ChannelsBusy(), 0) << "the ambiance has its own channel";
    audio.StopAmbiance();
    EXPECT_FALSE(audio.IsAmbiancePlaying());
    audio.PlayAmbiance();
    EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), 2u);
}

TEST_F(AudioSystemTest, SilentModeRecordsEverything)
{
    AudioSystem audio(AudioOptions{.silent = true});
    EXPECT_TRUE(audio.IsSilent());
    audio.PlayOneShot(ClipId::BumperHitted);
    audio.PlayAmbiance();
    // The playing state is kept without a device, so callers see the same answers as with sound;
    // only `audible` and the busy channels differ.
    EXPECT_TRUE(audio.IsAmbiancePlaying());
    EXPECT_EQ(audio.ChannelsBusy(), 0);
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_FALSE(audio.Plays()[0].audible);
    audio.StopAmbiance();
    EXPECT_FALSE(audio.IsAmbiancePlaying());
}

TEST_F(AudioSystemTest, ASecondSystemRunsSilentWithAWarning)
{
    AudioSystem first;
    ASSERT_FALSE(first.IsSilent());
    // Created after the first system, so the warning found below comes from the second.
    LogCapture cap;
    AudioSystem second;
    EXPECT_TRUE(second.IsSilent());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "already in use"));
}

TEST_F(AudioSystemTest, NoDeviceMeansSilentNotACrash)
{
    // A driver that does not exist stands for a machine without sound.
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture cap;
    {
        AudioSystem audio;
        EXPECT_TRUE(audio.IsSilent());
        audio.PlayOneShot(ClipId::Menu);
        EXPECT_EQ(audio.PlayCount(ClipId::Menu), 1u);
    }
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "running silent"));
    // Must overwrite: SetUp does not replace a value already set, so the bad driver name would
    // otherwise stay for later tests in this process.
    setenv("SDL_AUDIODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

TEST_F(AudioSystemTest, RecordsAreBoundedButCountsAreNot)
{
    AudioSystem audio(AudioOptions{.silent = true, .maxRecords = 3});
    for (int i = 0; i < 5; ++i) {
        audio.SetClock(static_cast<uint64_t>(i), 0.0);
        audio.PlayOneShot(ClipId::Grounded);
    }
    ASSERT_EQ(audio.Plays().size(), 3u);
    // Five plays at frames 0 to 4 with room for three leave 2, 3 and 4: the oldest records are
    // dropped first.
    EXPECT_EQ(audio.Plays().front().frame, 2u);
    EXPECT_EQ(audio.PlayCount(ClipId::Grounded), 5u);
}

} // namespace
} // namespace bc
