#include "platform/detail/RemoteRecordReader.h"

#include "platform/core/Log.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

const std::vector<RemoteRecordKind>& Kinds()
{
    static const std::vector<RemoteRecordKind> kinds{
        {"PitStopConfig",
         {{"Enabled", RemoteFieldType::Bool},
          {"MultiplierValue", RemoteFieldType::Int},
          {"ShowChance", RemoteFieldType::Float},
          {"PopUpText", RemoteFieldType::String},
          {"CupPrices", RemoteFieldType::IntArray}}},
        {"GeneralConfig", {{"TimedFS", RemoteFieldType::Bool}}, false},
    };
    return kinds;
}

TEST(RemoteRecordReader, ReadsEveryFieldTypeThatMatches)
{
    LogCapture cap;
    const auto records = RemoteRecordReader::Parse(
        R"({"PitStopConfig": {"Enabled": true, "MultiplierValue": 7, "ShowChance": 0.25,
                              "PopUpText": "Offline!", "CupPrices": [5, 6.0, 7]}})",
        "cfg.json", Kinds());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    const RemoteRecord& r = records.at("PitStopConfig");
    EXPECT_EQ(std::get<bool>(r.at("Enabled")), true);
    EXPECT_EQ(std::get<int>(r.at("MultiplierValue")), 7);
    EXPECT_FLOAT_EQ(std::get<float>(r.at("ShowChance")), 0.25f);
    EXPECT_EQ(std::get<std::string>(r.at("PopUpText")), "Offline!");
    EXPECT_EQ(std::get<std::vector<int>>(r.at("CupPrices")), (std::vector<int>{5, 6, 7})) << "6.0 is an int";
}

// Each bad input: one warning naming the file, the record and the field; that field stays unset.
struct BadField {
    const char* json;
    const char* warned;
};

void PrintTo(const BadField& b, std::ostream* os)
{
    *os << b.json;
}

class RemoteRecordReaderBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(RemoteRecordReaderBadField, WarnsAndLeavesTheFieldUnset)
{
    LogCapture cap;
    const std::string text =
        std::string(R"({"PitStopConfig": {"MultiplierValue": 3, )") + GetParam().json + "}}";
    const auto records = RemoteRecordReader::Parse(text, "cfg.json", Kinds());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, std::string("cfg.json: ") + GetParam().warned))
        << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
    const RemoteRecord& r = records.at("PitStopConfig");
    EXPECT_EQ(r.size(), 1u) << "only the good field is set";
    EXPECT_EQ(std::get<int>(r.at("MultiplierValue")), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteRecordReaderBadField,
    ::testing::Values(BadField{R"("Enabled": "yes")", "PitStopConfig.Enabled should be a bool"},
                      BadField{R"("Enabled": 1)", "PitStopConfig.Enabled should be a bool"},
                      BadField{R"("Enabled": null)", "PitStopConfig.Enabled should be a bool"},
                      BadField{R"("Enabld": true)", "PitStopConfig.Enabld is not a field of PitStopConfig"},
                      BadField{R"("PopUpText": 5)", "PitStopConfig.PopUpText should be a string"},
                      BadField{R"("ShowChance": "0.5")", "PitStopConfig.ShowChance should be a number"},
                      BadField{R"("ShowChance": 1e300)", "PitStopConfig.ShowChance should be a number"},
                      BadField{R"("CupPrices": [1, "2"])",
                               "PitStopConfig.CupPrices should be an array of ints"},
                      BadField{R"("CupPrices": 10)", "PitStopConfig.CupPrices should be an array of ints"}));

TEST(RemoteRecordReader, IntFieldsRefuseFractionsAndOverflow)
{
    for (const char* value : {"2.5", "3000000000", "-3000000000", "true"}) {
        LogCapture cap;
        const auto records = RemoteRecordReader::Parse(
            std::string(R"({"PitStopConfig": {"MultiplierValue": )") + value + "}}", "cfg.json", Kinds());
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, "PitStopConfig.MultiplierValue should be an int"))
            << value;
        EXPECT_TRUE(records.at("PitStopConfig").empty()) << value;
    }
}

TEST(RemoteRecordReader, NotJsonWarnsWithLineAndColumnAndSetsNothing)
{
    LogCapture cap;
    const auto records = RemoteRecordReader::Parse(
        "{\n  \"PitStopConfig\": {\n    \"Enabled\": yes\n  }\n}\n", "bad.json", Kinds());
    EXPECT_TRUE(records.empty());
    ASSERT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "bad.json:3:16: not valid JSON")) << cap.Entries()[0].message;
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "every remote record keeps its defaults"));

    for (const char* text : {"", "{\"PitStopConfig\": {", "[1, 2"}) {
        LogCapture c2;
        EXPECT_TRUE(RemoteRecordReader::Parse(text, "bad.json", Kinds()).empty());
        EXPECT_TRUE(c2.Contains(LogLevel::Warning, "bad.json:1:")) << '"' << text << '"';
    }
}

TEST(RemoteRecordReader, WrongShapesOfRecordsAndFile)
{
    struct Case {
        const char* json;
        const char* warned;
    };
    for (const Case& c : {
             Case{R"([1, 2])", "cfg.json: expected a JSON object keyed by record name, found an array"},
             Case{R"({"Nope": {}})", "cfg.json: unknown record 'Nope'"},
             Case{R"({"PitStopConfig": true})",
                  "cfg.json: record 'PitStopConfig' should be an object of fields"},
             Case{R"({"GeneralConfig": {"TimedFS": true}})",
                  "cfg.json: record 'GeneralConfig' is never read"},
         }) {
        LogCapture cap;
        const auto records = RemoteRecordReader::Parse(c.json, "cfg.json", Kinds());
        EXPECT_TRUE(records.empty()) << c.json;
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << c.json;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, c.warned)) << c.json;
    }
}

TEST(RemoteRecordReader, MissingFileWarnsNamingIt)
{
    LogCapture cap;
    EXPECT_TRUE(RemoteRecordReader::ReadFile("/nonexistent/remote.json", Kinds()).empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "/nonexistent/remote.json"));
    test::TempFile file(".json", R"({"PitStopConfig": {"Enabled": true}})");
    EXPECT_EQ(RemoteRecordReader::ReadFile(file.Path(), Kinds()).count("PitStopConfig"), 1u);
}

TEST(RemoteRecordReader, PositionOfCountsLinesAndColumnsFromOne)
{
    const std::string_view text = "ab\ncd\n\nx";
    EXPECT_EQ(RemoteRecordReader::PositionOf(text, 0).line, 1);
    EXPECT_EQ(RemoteRecordReader::PositionOf(text, 1).column, 2);
    const auto p = RemoteRecordReader::PositionOf(text, 4);
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.column, 2);
    EXPECT_EQ(RemoteRecordReader::PositionOf(text, 7).line, 4);
    EXPECT_EQ(RemoteRecordReader::PositionOf(text, 100).line, 4) << "clamped to the text";
}

} // namespace
} // namespace bc
