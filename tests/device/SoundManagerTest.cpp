/*
 * Checks the sound switch, the effects and the background ambiance against an audio module that
 * records what is played. The stored switch drives SoundManager::isOn, which gates the effects at
 * once, while the ambiance follows only when refreshIsMute or PlayAmbiance is called, and also
 * needs the remote AmbientSounds flag. The switch, the flag and the ambiance manager are reached
 * through statics, so the fixture sets the first two before each test. The last test reloads a
 * scene to see that a single ambiance manager lives on.
 */
#include "device/SoundManager.h"
#include "device/AmbianceSoundManager.h"

#include "core/RemoteConfigLoader.h"
#include "core/SettingsKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace bc {
namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts off, so a true value after Build shows that the manager set it.
        SoundManager::isOn = false;
        RemoteConfigLoader::ResetStatics();
        // Has to follow the reset, which puts the flag back to its default of off.
        RemoteConfigLoader::LaunchOpsTests.AmbientSounds = true;
    }
    void TearDown() override { RemoteConfigLoader::ResetStatics(); }

    /// The sound objects as a scene builds them, then one frame so they start.
    SoundManager& Build()
    {
        engine.CreateObject("Ambiance").AddComponent<AmbianceSoundManager>();
        SoundManager& sound = engine.CreateObject("Sound").AddComponent<SoundManager>();
        engine.Frame(1.0f / 60.0f);
        return sound;
    }
    [[nodiscard]] int StoredSwitch() const
    {
        // The method is const but settings() is called on a non-const engine, hence the cast; the
        // engine member itself is not const, so this is well defined. A result of -1 means that
        // nothing has been stored.
        return const_cast<Engine&>(engine).settings().GetInt("switchSon", -1);
    }

    Engine engine;
    // Silent mode still records each request, which is what Plays and PlayCount report. It must
    // come after engine, which its initialiser uses.
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioOptions{.silent = true});
};

TEST_F(SoundManagerTest, FirstRunStoresTheSwitchAndEveryEffectPlaysItsSlot)
{
    ASSERT_FALSE(engine.settings().HasKey("switchSon"));
    SoundManager& sound = Build();
    EXPECT_EQ(StoredSwitch(), 1);
    EXPECT_TRUE(SoundManager::isOn);

    struct Case {
        void (SoundManager::*play)();
        const char* slot;
    };
    const Case cases[] = {
        {&SoundManager::playBallCollected, "m_BallCollected"},
        {&SoundManager::playStepPassed, "m_StepPassed"},
        {&SoundManager::playLevelPassed, "m_levelPassed"},
        {&SoundManager::playBumperHitted, "m_BumperHitted"},
        {&SoundManager::playBallTeleported, "m_BallTeleported"},
        {&SoundManager::playFeverEndingActivated, "m_FeverEndingActivated"},
        {&SoundManager::playMenu, "menu"},
        {&SoundManager::playGameOver, "gameOver"},
        {&SoundManager::playGrounded, "grounded"},
        {&SoundManager::playBallReleased, "m_BallReleased"},
        {&SoundManager::playBumperDestoyed, "m_BumperDestoyed"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size check catches an effect that plays nothing as well as
        // one that plays twice.
        audio.ClearPlays();
        (sound.*c.play)();
        ASSERT_EQ(audio.Plays().size(), 1u) << c.slot;
        EXPECT_EQ(audio.Plays().back().name, c.slot);
    }

    // The raw bytes of the generator state are compared after 50 plays, so a sound that drew from
    // the shared generator and moved its state would show up here.
    const Random::State before = Random::GetState();
    for (int i = 0; i < 50; ++i)
        sound.playBallCollected();
    const Random::State after = Random::GetState();
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0)
        << "sounds must not shift the game's random draws";
}

TEST_F(SoundManagerTest, SwitchingOffMutesEffectsAtOnceButTheAmbianceOnlyAtTheNextRefresh)
{
    SoundManager& sound = Build();
    ASSERT_TRUE(audio.IsAmbiancePlaying());

    sound.SwitchOnOff();
    EXPECT_FALSE(SoundManager::isOn);
    EXPECT_EQ(StoredSwitch(), 0);
    audio.ClearPlays();
    sound.playStepPassed();
    sound.playBallCollected();
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_TRUE(audio.IsAmbiancePlaying()) << "the switch alone leaves the ambiance alone";

    // Rereads the stored switch and applies it to the ambiance, which SwitchOnOff did not touch.
    sound.refreshIsMute();
    EXPECT_FALSE(audio.IsAmbiancePlaying());

    sound.SwitchOnOff();
    EXPECT_EQ(StoredSwitch(), 1);
    sound.refreshIsMute();
    EXPECT_TRUE(audio.IsAmbiancePlaying());
}

TEST_F(SoundManagerTest, WithAmbientSoundsOffTheAmbianceNeverPlays)
{
    RemoteConfigLoader::ResetStatics(); // the record's default: off
    ASSERT_FALSE(RemoteConfigLoader::LaunchOpsTests.AmbientSounds);
    SoundManager& sound = Build();
    EXPECT_FALSE(audio.IsAmbiancePlaying());
    // Tries the switch both ways and also asks for the ambiance directly: neither may get past the
    // remote flag.
    for (int on : {1, 0, 1}) {
        engine.settings().SetInt(SettingsKeys::SwitchSon, on);
        sound.refreshIsMute();
        AmbianceSoundManager::Instance()->PlayAmbiance();
        EXPECT_FALSE(audio.IsAmbiancePlaying()) << "switchSon " << on;
    }
    // The count also covers a clip that started and stopped between two checks.
    EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), 0u);

    // A record fetched later counts from the next call on, and turning it off again stops it.
    RemoteConfigLoader::LaunchOpsTests.AmbientSounds = true;
    // Can start now because the loop above left the stored switch at 1.
    AmbianceSoundManager::Instance()->PlayAmbiance();
    EXPECT_TRUE(audio.IsAmbiancePlaying());
    RemoteConfigLoader::LaunchOpsTests.AmbientSounds = false;
    // The switch is still on, so it is the flag alone that stops the clip.
    sound.refreshIsMute();
    EXPECT_FALSE(audio.IsAmbiancePlaying());
}

TEST_F(SoundManagerTest, AStoredOffIsKeptAndSilencesEverything)
{
    // Stored before Build, because the manager writes 1 only when there is no value yet.
    engine.settings().SetInt(SettingsKeys::SwitchSon, 0);
    SoundManager& sound = Build();
    EXPECT_EQ(StoredSwitch(), 0);
    EXPECT_FALSE(SoundManager::isOn);
    sound.playLevelPassed();
    EXPECT_TRUE(audio.Plays().empty());
    EXPECT_FALSE(audio.IsAmbiancePlaying());
}

TEST_F(SoundManagerTest, TheAmbianceSurvivesReloadsWithoutPilingUpManagers)
{
    engine.RegisterScene("game_01", [](Engine& e) {
        e.CreateObject("Ambiance").AddComponent<AmbianceSoundManager>();
        e.CreateObject("Sound").AddComponent<SoundManager>();
    });
    engine.LoadSceneImmediate("game_01");
    engine.Frame(1.0f / 60.0f);
    ASSERT_TRUE(audio.IsAmbiancePlaying());
    AmbianceSoundManager* first = AmbianceSoundManager::Instance();

    // Each load creates another AmbianceSoundManager, but after the frame only the first may
    // remain. The SoundManager count also stays at one, so the previous scene's copy must be gone.
    for (int load = 0; load < 3; ++load) {
        engine.LoadSceneImmediate("game_01");
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(engine.FindObjectsOfType<AmbianceSoundManager>().size(), 1u);
    EXPECT_EQ(AmbianceSoundManager::Instance(), first);
    EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_TRUE(audio.IsAmbiancePlaying());
    EXPECT_EQ(audio.PlayCount(ClipId::Ambiance), 1u) << "never restarted by a reload";
}

} // namespace
} // namespace bc
