#include "device/DeviceRating.h"
#include "device/AutoQuality.h"
#include "platform/device/DeviceFacts.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace bc::Tasbrin::Analysis::Optimization
{
namespace
{

TEST(DeviceRatingTest, ProcessorPointsAndRanks)
{
    struct Case
    {
        int cores, mhz, ram, points;
        DeviceRank rank;
    };
    const Case cases[] = {
        {8, 2000, 4000, 9, DeviceRank::HIGH_END}, {1, 1000, 1000, 0, DeviceRank::VERY_LOW_END},
        {8, 2000, 1200, 7, DeviceRank::HIGH_END}, {8, 2000, 1199, 6, DeviceRank::MID_END},
        {7, 1999, 3999, 6, DeviceRank::MID_END},  {4, 1700, 1199, 4, DeviceRank::MID_END},
        {2, 1400, 1199, 2, DeviceRank::LOW_END},  {1, 1399, 1200, 1, DeviceRank::LOW_END},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.cores << " cores " << c.mhz << " MHz " << c.ram << " MB");
        EXPECT_EQ(CPURating::Points(c.cores, c.mhz, c.ram), c.points);
        EXPECT_EQ(CPURating("cpu", c.cores, c.mhz, c.ram).rank, c.rank);
    }
}

TEST(DeviceRatingTest, GraphicsPointsAndRanks)
{
    struct Case
    {
        bool threaded;
        int shader, ram, points;
        DeviceRank rank;
    };
    const Case cases[] = {
        {false, 45, 1024, 3, DeviceRank::MID_END},
        {true, 50, 4000, 8, DeviceRank::HIGH_END},
        {true, 45, 1200, 5, DeviceRank::HIGH_END},
        {false, 45, 1199, 3, DeviceRank::MID_END},
        {false, 40, 0, 2, DeviceRank::LOW_END},
        {false, 0, 0, 1, DeviceRank::LOW_END},    // never VERY_LOW_END
        {false, 40, 512, 2, DeviceRank::LOW_END}, // the software renderer's stand-ins
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.threaded << " shader " << c.shader << " " << c.ram << " MB");
        EXPECT_EQ(GPURating::Points(c.threaded, c.shader, c.ram), c.points);
        EXPECT_EQ(GPURating(1, "gpu", c.threaded, c.shader, c.ram).rank, c.rank);
    }
}

class AutoQualityTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        AutoQuality::SetEngineHooks({});
        AutoQuality::ClearOverride();
        AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    }

    /// Hooks that record what the engine was told.
    void InstallHooks()
    {
        AutoQuality::SetEngineHooks({
            .setQualityLevel = [this](int level) { levels.push_back(level); },
            .activeSceneCameras =
                [this]
            {
                return std::vector<AutoQuality::FarDistanceSetter>{[this](float d) { farA = d; },
                                                                   [this](float d) { farB = d; }};
            },
            .subscribeSceneLoaded = [this] { ++subscriptions; },
        });
    }

    static DeviceFacts Facts(int cores, int mhz, int ram, bool threaded, int shader, int vram)
    {
        DeviceFacts f;
        f.processorCount = cores;
        f.processorFrequency = mhz;
        f.systemMemory = ram;
        f.graphicsMultiThreaded = threaded;
        f.graphicsShaderLevel = shader;
        f.graphicsMemory = vram;
        f.deviceModel = "test device";
        return f;
    }

    std::vector<int> levels;
    float farA = -1.0f, farB = -1.0f;
    int subscriptions = 0;
};

TEST_F(AutoQualityTest, DeviceIsTheWeakerOfItsParts)
{
    const DeviceRating rating = DeviceRating::FromFacts(Facts(8, 2000, 4000, false, 45, 1024));
    EXPECT_EQ(rating.cpu.rank, DeviceRank::HIGH_END);
    EXPECT_EQ(rating.gpu.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.model, "test device");
}

TEST_F(AutoQualityTest, AssessQualitySetsTheLevelAndSceneLoadsSetCameraDistances)
{
    InstallHooks();
    DeviceRating::ComputeCurrent(Facts(1, 1000, 1000, true, 50, 4000));
    EXPECT_EQ(CPURating::CURRENT().rank, DeviceRank::VERY_LOW_END);
    AutoQuality::AssessQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::VERY_LOW_END);
    EXPECT_EQ(levels, std::vector<int>{0});
    EXPECT_EQ(subscriptions, 1);

    float far = -1.0f;
    AutoQuality::OnSceneLoaded({[&](float d) { far = d; }});
    EXPECT_EQ(far, AutoQuality::VeryLowDistance);

    struct Case
    {
        DeviceRank rank;
        float distance;
    };
    for (const Case c : {Case{DeviceRank::LOW_END, 100.0f}, Case{DeviceRank::MID_END, 250.0f},
                         Case{DeviceRank::HIGH_END, 500.0f}, Case{DeviceRank::VERY_LOW_END, 50.0f}})
        EXPECT_EQ(AutoQuality::FarDistance(c.rank), c.distance);
}

TEST_F(AutoQualityTest, StepsStopAtTheEnds)
{
    InstallHooks();
    AutoQuality::DeviceQuality = DeviceRank::HIGH_END;
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
    EXPECT_TRUE(levels.empty()) << "nothing changes at HIGH_END";
    EXPECT_EQ(farA, -1.0f);

    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::MID_END);
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(farA, 250.0f);
    EXPECT_EQ(farB, 250.0f);

    AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    levels.clear();
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::VERY_LOW_END);
    EXPECT_TRUE(levels.empty());
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::LOW_END);
    EXPECT_EQ(farA, 100.0f);
}

TEST_F(AutoQualityTest, OverrideWinsOverTheRating)
{
    EXPECT_EQ(AutoQuality::ParseQualityName("low"), DeviceRank::LOW_END);
    EXPECT_EQ(AutoQuality::ParseQualityName("mid"), DeviceRank::MID_END);
    EXPECT_EQ(AutoQuality::ParseQualityName("high"), DeviceRank::HIGH_END);
    EXPECT_EQ(AutoQuality::ParseQualityName("ultra"), std::nullopt);

    InstallHooks();
    DeviceRating::ComputeCurrent(Facts(1, 1000, 1000, false, 0, 0));
    AutoQuality::OverrideRank(DeviceRank::HIGH_END);
    AutoQuality::AssessQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
    EXPECT_EQ(levels.back(), 3);
    EXPECT_EQ(farA, 500.0f);
}

TEST_F(AutoQualityTest, AttachedToTheEngineItSetsItsLevelAndEveryLoadedScenesCameras)
{
    Engine engine;
    std::vector<float> distances;
    AutoQuality::AttachToEngine(
        [&](Engine& e)
        {
            std::vector<AutoQuality::FarDistanceSetter> cameras;
            for (GameObject* root : e.RootObjects())
                if (root->name == "Camera") cameras.push_back([&](float d) { distances.push_back(d); });
            return cameras;
        });
    DeviceRating::ComputeCurrent(Facts(8, 2400, 8000, true, 50, 4096));
    AutoQuality::AssessQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
    EXPECT_EQ(engine.qualityLevel, 3);

    engine.RegisterScene("game_01", [](Engine& e) { e.CreateObject("Camera"); });
    engine.LoadSceneImmediate("game_01");
    EXPECT_EQ(distances, std::vector<float>{500.0f});
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(engine.qualityLevel, 2);
    EXPECT_EQ(distances.back(), 250.0f);
}

} // namespace
} // namespace bc::Tasbrin::Analysis::Optimization
