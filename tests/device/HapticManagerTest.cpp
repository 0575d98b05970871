/*
 * Checks which vibration requests get through a gate shared by the haptic calls: an on/off switch
 * plus a minimum interval since the last accepted request. The gate lives in statics, so the
 * fixture resets it around every test, together with the device rank that selects the quality
 * tier. Tests move time on with engine.Frame and count what reached the Haptics module.
 */
#include "device/HapticManager.h"

#include "device/AutoQuality.h"
#include "device/QualityController.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

using Tasbrin::Analysis::Optimization::AutoQuality;
using Tasbrin::Analysis::Optimization::DeviceRank;

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetShared(); }
    void TearDown() override { ResetShared(); }
    static void ResetShared()
    {
        HapticManager::canVibrate = false;
        HapticManager::m_LastHaptic = 0.0;
        HapticManager::m_HapticFrequency = 0.6;
        // The lowest rank selects the low tier, which is why a test that sets only that tier's
        // values sees them used.
        AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    }

    HapticManager& Build()
    {
        HapticManager& manager = engine.CreateObject("Haptic").AddComponent<HapticManager>();
        engine.Frame(kFrame);
        return manager;
    }
    void Frames(int n, float dt = kFrame)
    {
        for (int i = 0; i < n; ++i)
            engine.Frame(dt);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
    // Must stay below engine: members are initialised in declaration order, and this initialiser
    // calls into engine.
    Haptics& haptics = engine.AddModule<Haptics>();
};

TEST_F(HapticManagerTest, FirstRunTakesTheTiersDefaultAndRate)
{
    QualityConfig low;
    low.HapticMaxFrequency = 0.05f;
    // Without a controller the switch comes up on, so a stored 0 can only have come from this
    // tier.
    low.IsHapticActiveByDefault = 0;
    engine.Build([&] {
        GameObject& o = engine.CreateObject("Managers");
        o.AddComponent<QualityController>().SetConfigs({low, {}, {}}, {});
        o.AddComponent<HapticManager>();
    });
    engine.Frame(kFrame);
    EXPECT_EQ(engine.settings().GetInt("switchVibrate", -1), 0);
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_NEAR(HapticManager::m_HapticFrequency, 0.05, 1e-6);
}

TEST_F(HapticManagerTest, RequestsInsideTheIntervalAreDropped)
{
    Build();
    ASSERT_TRUE(HapticManager::canVibrate) << "switchVibrate defaults to on";
    EXPECT_NEAR(HapticManager::m_HapticFrequency, 0.01, 1e-6) << "no quality controller: the record default";
    Frames(1);
    HapticManager::Soft();
    HapticManager::Soft();
    EXPECT_EQ(haptics.Count(HapticPattern::Soft), 1u);
    Frames(1); // 1/60 s > 0.01 s
    HapticManager::ImpactHeavy();
    // A different pattern in the same frame: 0 s have passed since the heavy impact, so it is
    // dropped too. The interval is common to the patterns, not kept for each one.
    HapticManager::Soft();
    EXPECT_EQ(haptics.Count(HapticPattern::Heavy), 1u);
    EXPECT_EQ(haptics.Count(HapticPattern::Soft), 1u);
    EXPECT_DOUBLE_EQ(haptics.LastRequest()->time, engine.time().time());
}

TEST_F(HapticManagerTest, WithVibrationOffNothingMovesTheGate)
{
    HapticManager& manager = Build();
    HapticManager::SwitchOnOff();
    EXPECT_FALSE(HapticManager::canVibrate);
    EXPECT_EQ(engine.settings().GetInt("switchVibrate", -1), 0);
    const double last = HapticManager::m_LastHaptic;
    // Three frames are 0.05 s, five times the 0.01 s interval, so only the switch can be what
    // stops the calls below.
    Frames(3);
    HapticManager::Soft();
    HapticManager::ImpactMedium();
    HapticManager::Success();
    manager.ImpactMediumBeat();
    Frames(2);
    EXPECT_EQ(HapticManager::m_LastHaptic, last);
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_EQ(manager.m_NbrMediumHaptic, 0);

    engine.settings().SetInt("switchVibrate", 1); // the settings toggle stores, then refreshes
    manager.refreshIsMute();
    HapticManager::Failure();
    EXPECT_EQ(haptics.Count(HapticPattern::Failure), 1u);
}

TEST_F(HapticManagerTest, QueuedBeatsComeOutSpacedOnePerFrameAtMost)
{
    HapticManager& manager = Build();
    constexpr float dt = 0.005f; // short frames, so the 0.02 s spacing is what limits the beats
    int queued = 0;
    std::vector<double> beatTimes;
    // Beats are queued on frames 0, 3, 6, 9 and 12, which is every 0.015 s, while they may come
    // out only every 0.02 s, so the queue has to hold some back. The cap of 200 frames (1 s) ends
    // the loop if beats stop coming, and the size check after it then fails.
    for (int frame = 0; frame < 200 && beatTimes.size() < 5; ++frame) {
        if (frame % 3 == 0 && queued < 5) {
            const int before = manager.m_NbrMediumHaptic;
            manager.ImpactMediumBeat();
            manager.ImpactMediumBeat(); // same frame as an accepted one: dropped
            ASSERT_EQ(manager.m_NbrMediumHaptic, before + 1);
            ++queued;
        }
        const std::size_t played = haptics.Count(HapticPattern::Medium);
        engine.Frame(dt);
        ASSERT_LE(haptics.Count(HapticPattern::Medium), played + 1) << "at most one beat per frame";
        if (haptics.Count(HapticPattern::Medium) > played) beatTimes.push_back(engine.time().time());
    }
    ASSERT_EQ(beatTimes.size(), 5u);
    for (std::size_t i = 1; i < beatTimes.size(); ++i)
        EXPECT_GE(beatTimes[i] - beatTimes[i - 1], 0.02 - 1e-6);
    // Five beats have four gaps, so 4 * 0.02 = 0.08 s; the small tolerance absorbs rounding in the
    // summed frame times.
    EXPECT_GE(beatTimes.back() - beatTimes.front(), 0.08 - 1e-6);
    EXPECT_EQ(manager.m_NbrMediumHaptic, 0);
}

TEST_F(HapticManagerTest, ImpactsWorkWithoutAManagerAtTheStartUpRate)
{
    HapticManager::canVibrate = true;
    Frames(60); // 1 s
    HapticManager::ImpactLight();
    Frames(18); // 0.3 s: inside the 0.6 s start-up interval
    HapticManager::ImpactLight();
    EXPECT_EQ(haptics.Count(HapticPattern::Light), 1u);
    // 18 + 24 frames make 0.7 s since the accepted impact, past the 0.6 s interval. The dropped
    // one in between did not restart the wait.
    Frames(24);
    HapticManager::ImpactLight();
    EXPECT_EQ(haptics.Count(HapticPattern::Light), 2u);
}

} // namespace
} // namespace bc
