#include "device/QualityController.h"

#include "device/AutoQuality.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace bc
{
namespace
{

using Tasbrin::Analysis::Optimization::AutoQuality;
using Tasbrin::Analysis::Optimization::DeviceRank;

const std::string kAssets = BALLCASCADE_ASSETS_DIR;

TEST(QualityConfigTest, TheShippedTiersLoad)
{
    std::string error;
    const auto file = QualityFile::Load(kAssets + "/quality.json", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->android.m_Quality_Low.NbBallMax, 300);
    EXPECT_EQ(file->android.m_Quality_Mid.NbBallMax, 600);
    EXPECT_EQ(file->android.m_Quality_High.NbBallMax, 900);
    EXPECT_EQ(file->ios, file->android);
}

TEST(QualityConfigTest, BrokenFilesNameTheFileAndField)
{
    const std::string tier =
        R"({"NbBallPerCron": 10, "CronFrequency": 0.1, "NbBallMax": 600, "BallRadius": 0.9,
        "IsBallShrinkerActive": true, "NbBallBucketThreshold": 200, "ReduceBallCollisionWhenBucketBreaks": false,
        "HasHorizontalFinalBallBucket": false, "HapticMaxFrequency": 0.01, "IsHapticActiveByDefault": 1})";
    const auto withMid = [&](const std::string& mid)
    { return R"({"low": )" + tier + R"(, "mid": )" + mid + R"(, "high": )" + tier + "}"; };
    auto replace = [&](std::string from, std::string to)
    {
        std::string t = tier;
        t.replace(t.find(from), from.size(), to);
        return withMid(t);
    };
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {replace(R"("NbBallMax": 600, )", ""), R"(field "mid.NbBallMax" is missing)"},
        {replace(R"("NbBallMax": 600)", R"("NbBallMax": "600")"),
         R"(field "mid.NbBallMax" must be an integer)"},
        {replace(R"("NbBallMax": 600)", R"("NbBallMax": 0)"), R"(field "mid.NbBallMax" must be between)"},
        {replace(R"("BallRadius": 0.9)", R"("BallRadius": -1)"), R"(field "mid.BallRadius" must be between)"},
        {replace(R"("IsBallShrinkerActive": true)", R"("IsBallShrinkerActive": 1)"), "must be true or false"},
        {replace(R"("IsHapticActiveByDefault": 1)", R"("IsHapticActiveByDefault": 2)"),
         "IsHapticActiveByDefault"},
        {replace(R"("NbBallMax")", R"("NbBalMax")"), R"(unknown field "mid.NbBalMax")"},
        {R"({"low": )" + tier + R"(, "high": )" + tier + "}", R"(tier "mid" is missing)"},
        {withMid(tier) + ",", "parse error"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(QualityFile::Parse(c.text, "quality.json", error));
        EXPECT_NE(error.find("quality.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(QualityFile::Parse(withMid(tier), "quality.json", error)) << error;
}

class QualityControllerTest : public ::testing::Test
{
protected:
    void TearDown() override { AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END; }
    Engine engine;
};

TEST_F(QualityControllerTest, TheRankPicksTheTier)
{
    OsQualityConfig tiers;
    tiers.m_Quality_Low.NbBallMax = 1;
    tiers.m_Quality_Mid.NbBallMax = 2;
    tiers.m_Quality_High.NbBallMax = 3;
    OsQualityConfig ios;
    ios.m_Quality_High.NbBallMax = 99;
    QualityController* controller = nullptr;
    engine.Build(
        [&]
        {
            controller = &engine.CreateObject("Quality").AddComponent<QualityController>();
            controller->SetConfigs(tiers, ios);
        });
    struct Case
    {
        DeviceRank rank;
        int nbBallMax;
    };
    for (const Case c : {Case{DeviceRank::VERY_LOW_END, 1}, Case{DeviceRank::LOW_END, 1},
                         Case{DeviceRank::MID_END, 2}, Case{DeviceRank::HIGH_END, 3}})
    {
        AutoQuality::DeviceQuality = c.rank;
        EXPECT_EQ(controller->QualityConfig().NbBallMax, c.nbBallMax);
        EXPECT_EQ(QualityController::CurrentOrDefault().NbBallMax, c.nbBallMax);
    }
}

TEST_F(QualityControllerTest, WithoutEditorRecordsTheAssetsFileIsRead)
{
    engine.assetsDir = kAssets;
    AutoQuality::DeviceQuality = DeviceRank::HIGH_END;
    auto& controller = engine.CreateObject("Quality").AddComponent<QualityController>();
    EXPECT_EQ(controller.QualityConfig().NbBallMax, 900);
}

TEST_F(QualityControllerTest, AMissingFileIsAnErrorAndTheDefaultsServe)
{
    engine.assetsDir = "/nonexistent";
    LogCapture cap;
    auto& controller = engine.CreateObject("Quality").AddComponent<QualityController>();
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "/nonexistent/quality.json"));
    EXPECT_EQ(controller.QualityConfig(), QualityConfig{});
    EXPECT_EQ(QualityController::CurrentOrDefault(), QualityConfig{});
}

} // namespace
} // namespace bc
