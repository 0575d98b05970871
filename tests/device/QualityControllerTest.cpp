/*
 * Checks how quality tiers are read from JSON and handed out by device rank. The first group calls
 * QualityFile directly: the shipped values must be ordered sensibly, and a bad file must give no
 * result but a message naming the file and the field. The second group runs a QualityController in
 * an engine, with records set by hand, with the shipped file, and with a broken or missing one,
 * where default values take over. The device rank is a static, so that fixture puts it back after
 * each test.
 */
#include "device/QualityController.h"

#include "device/AutoQuality.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace bc {
namespace {

using Tasbrin::Analysis::Optimization::AutoQuality;
using Tasbrin::Analysis::Optimization::DeviceRank;

// The folder comes from a macro that the build has to define for this target.
const std::string kAssets = BALLCASCADE_ASSETS_DIR;

/// One valid tier, as a quality file writes it.
const std::string kTier =
    R"({"NbBallPerCron": 10, "CronFrequency": 0.1, "NbBallMax": 600, "BallRadius": 0.9,
    "IsBallShrinkerActive": true, "NbBallBucketThreshold": 200, "ReduceBallCollisionWhenBucketBreaks": false,
    "HasHorizontalFinalBallBucket": false, "HapticMaxFrequency": 0.01, "IsHapticActiveByDefault": 1})";

// The shipped values are content, free to tune; what must hold is that a better device is never
// given less: as many balls at least, made as fast at least, and no saving a lower tier goes without.
TEST(QualityConfigTest, TheShippedTiersLoadAndNeverGiveABetterDeviceLess)
{
    std::string error;
    const auto file = QualityFile::Load(kAssets + "/quality.json", error);
    ASSERT_TRUE(file) << error;
    for (const OsQualityConfig* os : {&file->android, &file->ios}) {
        // Ordered from weakest to strongest, because the loop below compares each tier with the
        // one before it.
        const QualityConfig* tiers[] = {&os->m_Quality_Low, &os->m_Quality_Mid, &os->m_Quality_High};
        for (const QualityConfig* t : tiers) {
            // This relation is held for the shipped file only. The parser checks each field
            // against its own range and accepts a threshold of 2000 beside a limit of 600, as the
            // range test below shows.
            EXPECT_LE(t->NbBallBucketThreshold, t->NbBallMax) << "the cup cannot keep more balls than exist";
            EXPECT_LE(t->NbBallPerCron, t->NbBallMax);
        }
        for (int i = 1; i < 3; ++i) {
            const QualityConfig& lower = *tiers[i - 1];
            const QualityConfig& higher = *tiers[i];
            const char* names[] = {"low", "mid", "high"};
            SCOPED_TRACE(std::string(names[i - 1]) + " tier against " + names[i]);
            EXPECT_LE(lower.NbBallMax, higher.NbBallMax);
            // CronFrequency is the time in seconds between batches, not a rate: 10 balls every 0.1
            // s make 100 per second. Comparing the quotient lets a tier use smaller batches if
            // they come more often.
            EXPECT_LE(lower.NbBallPerCron / lower.CronFrequency, higher.NbBallPerCron / higher.CronFrequency)
                << "balls made per second";
            EXPECT_LE(lower.NbBallBucketThreshold, higher.NbBallBucketThreshold);
            // The comparison is turned round because the field is an interval: a smaller value
            // allows more vibrations.
            EXPECT_GE(lower.HapticMaxFrequency, higher.HapticMaxFrequency) << "seconds between vibrations";
            // Fails for one combination only: the saving is on in the higher tier and off in the
            // lower one. The next check has the same form.
            EXPECT_TRUE(lower.IsBallShrinkerActive || !higher.IsBallShrinkerActive);
            EXPECT_TRUE(lower.ReduceBallCollisionWhenBucketBreaks ||
                        !higher.ReduceBallCollisionWhenBucketBreaks);
        }
    }
}

TEST(QualityConfigTest, BrokenFilesNameTheFileAndField)
{
    const std::string tier = kTier;
    // Low and high stay valid, so an error has to come from the middle tier, and its message has
    // to carry the "mid." prefix.
    const auto withMid = [&](const std::string& mid) {
        return R"({"low": )" + tier + R"(, "mid": )" + mid + R"(, "high": )" + tier + "}";
    };
    // Edits the first match in a fresh copy of the tier. The searched text must occur in kTier
    // exactly, spaces included, or replace throws std::out_of_range.
    auto replace = [&](std::string from, std::string to) {
        std::string t = tier;
        t.replace(t.find(from), from.size(), to);
        return withMid(t);
    };
    struct Case {
        std::string text;
        std::string expected;
    };
    // Most cases change one thing in the middle tier. The misspelled key also leaves NbBallMax
    // absent, yet the message must be about the unknown field. The two bracket cases sit either
    // side of the depth limit: 63 arrays inside the outer object make 64 levels, which is still
    // parsed and then refused as not being an object, while a million levels must end in an error
    // message.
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
        {withMid(std::string(1000000, '[') + std::string(1000000, ']')), "nested deeper than 64 levels"},
        {withMid(std::string(63, '[') + std::string(63, ']')), R"(tier "mid" must be an object)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(QualityFile::Parse(c.text, "quality.json", error));
        EXPECT_NE(error.find("quality.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // The unedited text must load, which shows that the refusals above come from the edits and not
    // from the template.
    EXPECT_TRUE(QualityFile::Parse(withMid(tier), "quality.json", error)) << error;
}

TEST(QualityConfigTest, EveryNumberIsTakenAtTheEndsOfItsRangeAndRefusedPastThem)
{
    struct Case {
        const char* field;
        // Has to match the text in kTier character for character, since tierWith searches for it.
        const char* shipped; // as kTier writes it
        double min, max, step;
    };
    const Case cases[] = {
        {"NbBallPerCron", "10", 1, 100, 1},
        {"CronFrequency", "0.1", 0.01, 1, 0.001},
        {"NbBallMax", "600", 10, 2000, 1},
        {"BallRadius", "0.9", 0.3, 1.5, 0.01},
        {"NbBallBucketThreshold", "200", 10, 2000, 1},
        {"HapticMaxFrequency", "0.01", 0, 1, 0.001},
        {"IsHapticActiveByDefault", "1", 0, 1, 1},
    };
    // Puts one value into all three tiers. A step of 1 marks an integer field, whose value is
    // written without a fraction: 2000 and not 2000.0, which would be a different JSON number
    // type. For NbBallMax, "NbBallMax": 600 becomes "NbBallMax": 2000.
    const auto tierWith = [](const Case& c, double value) {
        std::string t = kTier;
        const std::string from = std::string("\"") + c.field + "\": " + c.shipped;
        const nlohmann::json v =
            c.step == 1 ? nlohmann::json(static_cast<long long>(value)) : nlohmann::json(value);
        t.replace(t.find(from), from.size(), std::string("\"") + c.field + "\": " + v.dump());
        return R"({"low": )" + t + R"(, "mid": )" + t + R"(, "high": )" + t + "}";
    };
    for (const Case& c : cases) {
        // Both ends belong to the range.
        for (double end : {c.min, c.max}) {
            std::string error;
            EXPECT_TRUE(QualityFile::Parse(tierWith(c, end), "quality.json", error))
                << c.field << ": " << error;
        }
        // One step outside: 9 and 2001 for NbBallMax, 0.009 and 1.001 for CronFrequency. All three
        // tiers hold the bad value, and the message is expected to name the low one.
        for (double past : {c.min - c.step, c.max + c.step}) {
            std::string error;
            EXPECT_FALSE(QualityFile::Parse(tierWith(c, past), "quality.json", error))
                << c.field << " " << past;
            EXPECT_NE(error.find(std::string("field \"low.") + c.field + "\" must be between"),
                      std::string::npos)
                << error;
        }
    }
    std::string error;
    // Index 2 is NbBallMax, so the order of cases matters here. The value does not fit in 32 bits;
    // it must be reported as written and not wrapped round into something that might pass the
    // range check.
    EXPECT_FALSE(QualityFile::Parse(tierWith(cases[2], 1e12), "quality.json", error));
    EXPECT_NE(error.find("must be between 10 and 2000, found 1000000000000"), std::string::npos) << error;
}

TEST(QualityConfigTest, AFolderGivenAsTheFileIsCalledAFolder)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bc-quality-folder-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "quality.json");
    std::string error;
    EXPECT_FALSE(QualityFile::Load(dir / "quality.json", error));
    EXPECT_EQ(error, (dir / "quality.json").string() + ": is a folder, not a JSON file");
    std::filesystem::remove_all(dir);
}

class QualityControllerTest : public ::testing::Test {
protected:
    void TearDown() override { AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END; }
    Engine engine;
};

TEST_F(QualityControllerTest, TheRankPicksTheTier)
{
    OsQualityConfig tiers;
    // The ball limit serves as a label here: 1, 2 or 3 tells which tier was returned, and 99 would
    // reveal the iOS record.
    tiers.m_Quality_Low.NbBallMax = 1;
    tiers.m_Quality_Mid.NbBallMax = 2;
    tiers.m_Quality_High.NbBallMax = 3;
    OsQualityConfig ios;
    ios.m_Quality_High.NbBallMax = 99;
    QualityController* controller = nullptr;
    engine.Build([&] {
        controller = &engine.CreateObject("Quality").AddComponent<QualityController>();
        controller->SetConfigs(tiers, ios);
    });
    struct Case {
        DeviceRank rank;
        int nbBallMax;
    };
    // The rank changes after the controller is built and no frame runs in between, so the tier
    // must be looked up on each call rather than kept from start-up. The two lowest ranks share
    // the low tier.
    for (const Case c : {Case{DeviceRank::VERY_LOW_END, 1}, Case{DeviceRank::LOW_END, 1},
                         Case{DeviceRank::MID_END, 2}, Case{DeviceRank::HIGH_END, 3}}) {
        AutoQuality::DeviceQuality = c.rank;
        EXPECT_EQ(controller->QualityConfig().NbBallMax, c.nbBallMax);
        EXPECT_EQ(QualityController::CurrentOrDefault().NbBallMax, c.nbBallMax);
    }
}

TEST_F(QualityControllerTest, WithoutEditorRecordsTheAssetsFileIsRead)
{
    std::string error;
    const auto file = QualityFile::Load(kAssets + "/quality.json", error);
    ASSERT_TRUE(file) << error;
    // Set before the component is added, because the file is read while adding it; no frame is run
    // here.
    engine.assetsDir = kAssets;
    auto& controller = engine.CreateObject("Quality").AddComponent<QualityController>();
    AutoQuality::DeviceQuality = DeviceRank::HIGH_END;
    EXPECT_EQ(controller.QualityConfig(), file->android.m_Quality_High);
    AutoQuality::DeviceQuality = DeviceRank::MID_END;
    EXPECT_EQ(controller.QualityConfig(), file->android.m_Quality_Mid);
    AutoQuality::DeviceQuality = DeviceRank::VERY_LOW_END;
    EXPECT_EQ(controller.QualityConfig(), file->android.m_Quality_Low);
}

TEST_F(QualityControllerTest, ABrokenFileIsRefusedWithAMessageNamingTheFileAndField)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ballcascade-" + std::to_string(getpid()) + "-broken-quality");
    std::filesystem::create_directories(dir);
    // The mid tier's ball limit written as text: the other tiers are fine, but none of the file is used.
    std::string mid = kTier;
    // The first "600" in the tier is the value of NbBallMax, so a plain search is enough.
    mid.replace(mid.find("600"), 3, "\"600\"");
    std::string high = kTier;
    high.replace(high.find("600"), 3, "900");
    const std::string text = R"({"low": )" + kTier + R"(, "mid": )" + mid + R"(, "high": )" + high + "}";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the controller reads it.
    std::ofstream(dir / "quality.json") << text;

    engine.assetsDir = dir;
    // Asks for the high tier, which is valid in itself with 900 balls. The controller must still
    // return the defaults, as one bad tier rejects the whole file.
    AutoQuality::DeviceQuality = DeviceRank::HIGH_END;
    // Must exist before the component is added, since the error is logged during that call.
    LogCapture cap;
    auto& controller = engine.CreateObject("Quality").AddComponent<QualityController>();
    const std::string named = (dir / "quality.json").string() + ": field \"mid.NbBallMax\"";
    EXPECT_TRUE(cap.Contains(LogLevel::Error, named))
        << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
    EXPECT_EQ(controller.QualityConfig(), QualityConfig{});
    std::string error;
    EXPECT_FALSE(QualityFile::Load(dir / "quality.json", error));
    EXPECT_NE(error.find("must be an integer"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST_F(QualityControllerTest, AMissingFileIsAnErrorAndTheDefaultsServe)
{
    engine.assetsDir = "/nonexistent";
    LogCapture cap;
    auto& controller = engine.CreateObject("Quality").AddComponent<QualityController>();
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "/nonexistent/quality.json"));
    EXPECT_EQ(controller.QualityConfig(), QualityConfig{});
    // The static accessor has to agree with the controller even when no file could be read.
    EXPECT_EQ(QualityController::CurrentOrDefault(), QualityConfig{});
}

} // namespace
} // namespace bc
