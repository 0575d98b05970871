/*
 * Follows hardware facts to picture settings: processor and graphics figures earn points, points
 * give a rank, the weaker rank becomes the device's, and that rank sets the engine's quality level
 * and the cameras' far distance. ComputeCurrent comes before AssessQuality, which applies the
 * result and returns the connection that keeps later scene loads covered. Steps and overrides
 * change the rank directly and reach the current engine if there is one. The rank and the override
 * are static state shared between tests, so the fixture clears both.
 */
#include "device/DeviceRating.h"
#include "device/AutoQuality.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceFacts.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

namespace bc::Tasbrin::Analysis::Optimization {
namespace {

TEST(DeviceRatingTest, ProcessorPointsAndRanks)
{
    struct Case {
        int cores, mhz, ram, points;
        DeviceRank rank;
    };
    // Several rows sit on either side of a threshold: with 8 cores at 2000 MHz, going from 1200 to
    // 1199 MB costs one point, 7 to 6, and drops the rank from HIGH_END to MID_END. In these rows
    // 0 points is VERY_LOW_END, 1 and 2 are LOW_END, 4 to 6 MID_END and 7 or more HIGH_END.
    const Case cases[] = {
        {8, 2000, 4000, 9, DeviceRank::HIGH_END}, {1, 1000, 1000, 0, DeviceRank::VERY_LOW_END},
        {8, 2000, 1200, 7, DeviceRank::HIGH_END}, {8, 2000, 1199, 6, DeviceRank::MID_END},
        {7, 1999, 3999, 6, DeviceRank::MID_END},  {4, 1700, 1199, 4, DeviceRank::MID_END},
        {2, 1400, 1199, 2, DeviceRank::LOW_END},  {1, 1399, 1200, 1, DeviceRank::LOW_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cores << " cores " << c.mhz << " MHz " << c.ram << " MB");
        // Points and rank are checked apart, so a moved hardware threshold can be told from a
        // moved rank boundary.
        EXPECT_EQ(CPURating::Points(c.cores, c.mhz, c.ram), c.points);
        EXPECT_EQ(CPURating("cpu", c.cores, c.mhz, c.ram).rank, c.rank);
    }
}

TEST(DeviceRatingTest, GraphicsPointsAndRanks)
{
    struct Case {
        bool threaded;
        int shader, ram, points;
        DeviceRank rank;
    };
    // The rank boundaries differ from the processor's: 5 points is already HIGH_END here, while 6
    // is MID_END there. The poorest row still earns 1 point, which is why it ends at LOW_END.
    const Case cases[] = {
        {false, 45, 1024, 3, DeviceRank::MID_END},
        {true, 50, 4000, 8, DeviceRank::HIGH_END},
        {true, 45, 1200, 5, DeviceRank::HIGH_END},
        {false, 45, 1199, 3, DeviceRank::MID_END},
        {false, 40, 0, 2, DeviceRank::LOW_END},
        {false, 0, 0, 1, DeviceRank::LOW_END},    // never VERY_LOW_END
        {false, 40, 512, 2, DeviceRank::LOW_END}, // the software renderer's stand-ins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threaded << " shader " << c.shader << " " << c.ram << " MB");
        EXPECT_EQ(GPURating::Points(c.threaded, c.shader, c.ram), c.points);
        EXPECT_EQ(GPURating(1, "gpu", c.threaded, c.shader, c.ram).rank, c.rank);
    }
}

// Resets on both sides of a test, because a rank or override left behind would decide the next
// test's result.
class AutoQualityTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        // An override beats the computed rating, so setting the rank alone would not be enough.
        AutoQuality::ClearOverride();
        AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    }

    /// A scene with cameras as the game has them: one on a root object, one on a child, one
    /// inactive; each load builds them afresh.
    static void RegisterSceneWithCameras(Engine& engine)
    {
        // Only registers the builder; the cameras exist once the scene is loaded, and a reload
        // gives them their initial far distance again.
        engine.RegisterScene("game_01", [](Engine& e) {
            e.CreateObject("Main Camera").AddComponent<Camera>();
            GameObject& rig = e.CreateObject("Rig");
            e.CreateObject("Child Camera", &rig).AddComponent<Camera>();
            GameObject& off = e.CreateObject("Off Camera");
            off.AddComponent<Camera>();
            off.SetActive(false);
        });
    }
    /// The far distance of every camera of the engine, in creation order.
    static std::vector<float> FarDistances(const Engine& engine)
    {
        // The inactive camera is expected here too, so a full result has three entries.
        std::vector<float> out;
        for (const Camera* camera : engine.FindObjectsOfType<Camera>())
            out.push_back(camera->GetFarClipPlane());
        return out;
    }
    // The 3 matches the cameras built by RegisterSceneWithCameras; comparing whole vectors also
    // catches a missing or extra one.
    static std::vector<float> All(float distance) { return std::vector<float>(3, distance); }

    // Memory figures are in MB and the frequency in MHz. Most arguments are plain ints, so a
    // swapped pair would compile unnoticed.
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
};

TEST_F(AutoQualityTest, DeviceIsTheWeakerOfItsParts)
{
    // The processor earns 9 points and the graphics 3, so HIGH_END meets MID_END and the lower one
    // wins.
    const DeviceRating rating = DeviceRating::FromFacts(Facts(8, 2000, 4000, false, 45, 1024));
    EXPECT_EQ(rating.cpu.rank, DeviceRank::HIGH_END);
    EXPECT_EQ(rating.gpu.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.rank, DeviceRank::MID_END);
    EXPECT_EQ(rating.model, "test device");
}

TEST_F(AutoQualityTest, AssessQualitySetsTheLevelAndEveryLoadedScenesCameras)
{
    struct Case {
        DeviceFacts facts;
        DeviceRank rank;
        float distance;
    };
    // The first row pairs the weakest processor with strong graphics, and the third does the
    // reverse, so either part is seen to hold the device back.
    const Case cases[] = {
        {Facts(1, 1000, 1000, true, 50, 4000), DeviceRank::VERY_LOW_END, 50.0f},
        {Facts(2, 1400, 1200, false, 40, 512), DeviceRank::LOW_END, 100.0f},
        {Facts(8, 2000, 4000, false, 45, 1024), DeviceRank::MID_END, 250.0f},
        {Facts(8, 2400, 8000, true, 50, 4096), DeviceRank::HIGH_END, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.rank));
        EXPECT_EQ(AutoQuality::FarDistance(c.rank), c.distance);
        Engine engine;
        // Starts from -1 so that a level left unset shows up.
        engine.qualityLevel = -1;
        RegisterSceneWithCameras(engine);
        DeviceRating::ComputeCurrent(c.facts);
        // Held in a named variable through both loads, since the subscription ends with it. It is
        // declared after the engine and so is destroyed before it.
        const Connection sceneLoaded = AutoQuality::AssessQuality(engine);
        EXPECT_EQ(AutoQuality::DeviceQuality, c.rank);
        EXPECT_EQ(engine.qualityLevel, static_cast<int>(c.rank));

        // The second load builds new cameras, which shows that the distance is applied again and
        // not just the first time.
        for (int load = 0; load < 2; ++load) {
            engine.LoadSceneImmediate("game_01");
            EXPECT_EQ(FarDistances(engine), All(c.distance)) << "load " << load;
        }
    }
}

TEST_F(AutoQualityTest, StepsApplyToTheCurrentEngineAndStopAtTheEnds)
{
    Engine engine;
    RegisterSceneWithCameras(engine);
    engine.LoadSceneImmediate("game_01");
    const std::vector<float> untouched = FarDistances(engine);
    ASSERT_EQ(untouched.size(), 3u);
    // If the initial distance equalled the HIGH_END one, the "nothing changes" check below would
    // prove nothing.
    ASSERT_NE(untouched, All(AutoQuality::HighDistance));
    engine.qualityLevel = -1;
    // Assigning the rank directly applies nothing, so the level stays at -1 until a step takes
    // effect.
    AutoQuality::DeviceQuality = DeviceRank::HIGH_END;
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
    EXPECT_EQ(engine.qualityLevel, -1) << "nothing changes at HIGH_END";
    EXPECT_EQ(FarDistances(engine), untouched);

    // This step reaches the cameras already loaded, with no reload in between.
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::MID_END);
    EXPECT_EQ(engine.qualityLevel, 2);
    EXPECT_EQ(FarDistances(engine), All(250.0f));

    AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    engine.qualityLevel = -1;
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::VERY_LOW_END);
    EXPECT_EQ(engine.qualityLevel, -1) << "nothing changes at VERY_LOW_END";
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::LOW_END);
    EXPECT_EQ(engine.qualityLevel, 1);
    EXPECT_EQ(FarDistances(engine), All(100.0f));
}

TEST_F(AutoQualityTest, OverrideWinsOverTheRating)
{
    EXPECT_EQ(AutoQuality::ParseQualityName("low"), DeviceRank::LOW_END);
    EXPECT_EQ(AutoQuality::ParseQualityName("mid"), DeviceRank::MID_END);
    EXPECT_EQ(AutoQuality::ParseQualityName("high"), DeviceRank::HIGH_END);
    // An unknown name yields no rank instead of a default, leaving the choice to the caller.
    EXPECT_EQ(AutoQuality::ParseQualityName("ultra"), std::nullopt);

    Engine engine;
    RegisterSceneWithCameras(engine);
    // These facts earn 0 processor points and would give VERY_LOW_END, so HIGH_END below can only
    // come from the override.
    DeviceRating::ComputeCurrent(Facts(1, 1000, 1000, false, 0, 0));
    AutoQuality::OverrideRank(DeviceRank::HIGH_END);
    // The override reaches the living engine at once, before AssessQuality has run.
    EXPECT_EQ(engine.qualityLevel, 3);
    const Connection sceneLoaded = AutoQuality::AssessQuality(engine);
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
    EXPECT_EQ(engine.qualityLevel, 3);
    engine.LoadSceneImmediate("game_01");
    EXPECT_EQ(FarDistances(engine), All(500.0f));
}

TEST_F(AutoQualityTest, TheSceneLoadSubscriptionLastsAsLongAsItsConnectionAndItsEngine)
{
    DeviceRating::ComputeCurrent(Facts(1, 1000, 1000, false, 0, 0));

    // Dropping the connection stops it.
    std::vector<float> untouched;
    {
        Engine engine;
        RegisterSceneWithCameras(engine);
        engine.LoadSceneImmediate("game_01");
        // Kept outside the block because the last engine's cameras are compared with it as well.
        untouched = FarDistances(engine);
        ASSERT_NE(untouched, All(AutoQuality::VeryLowDistance));
        Connection sceneLoaded = AutoQuality::AssessQuality(engine);
        EXPECT_EQ(engine.OnSceneLoaded.SubscriberCount(), 1u);
        engine.LoadSceneImmediate("game_01");
        EXPECT_EQ(FarDistances(engine), All(AutoQuality::VeryLowDistance));
        sceneLoaded.Disconnect();
        EXPECT_EQ(engine.OnSceneLoaded.SubscriberCount(), 0u);
        // The new cameras have no subscriber to adjust them, so they keep their initial distance.
        engine.LoadSceneImmediate("game_01");
        EXPECT_EQ(FarDistances(engine), untouched);
    }

    // A connection kept past its engine is inert, and the next engine starts without it.
    Connection outlived;
    {
        // The engine dies at the end of this block while the connection lives on outside it.
        Engine engine;
        outlived = AutoQuality::AssessQuality(engine);
        EXPECT_TRUE(outlived.Connected());
    }
    EXPECT_FALSE(outlived.Connected());
    Engine next;
    RegisterSceneWithCameras(next);
    next.LoadSceneImmediate("game_01");
    EXPECT_EQ(next.OnSceneLoaded.SubscriberCount(), 0u);
    EXPECT_EQ(FarDistances(next), untouched);
    // Disconnecting after the engine is gone must do no harm.
    outlived.Disconnect();
}

TEST_F(AutoQualityTest, WithNoEngineAliveStepsAndOverridesChangeTheRankAlone)
{
    // An engine still alive here would turn this into a different test, so stop at once.
    ASSERT_EQ(Engine::TryCurrent(), nullptr);
    AutoQuality::DeviceQuality = DeviceRank::LOW_END;
    AutoQuality::IncreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::MID_END);
    AutoQuality::DecreaseQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::LOW_END);
    AutoQuality::OverrideRank(DeviceRank::HIGH_END);
    EXPECT_EQ(AutoQuality::DeviceQuality, DeviceRank::HIGH_END);
}

} // namespace
} // namespace bc::Tasbrin::Analysis::Optimization
