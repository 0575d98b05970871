/*
 * Feeds JSON text and files to RemoteRecordReader and checks both the fields it returns and the
 * warnings it logs. The table from Kinds tells the reader which records and fields exist, with
 * their types and ranges. Faults are contained at the smallest level that works: a bad field is
 * dropped from its record, a record of the wrong shape is dropped from the result, and text that
 * can't be parsed or is nested too deep gives an empty result. LogCapture is set up before the
 * call so that warnings can be counted and their wording compared.
 */
#include "platform/detail/RemoteRecordReader.h"

#include "platform/core/Log.h"
#include "support/SdkTestSupport.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

// Built on the first call and then shared by the tests as a constant. "Weight" has no range, so
// just the limits of a float apply to it. The false at the end of "GeneralConfig" marks a record
// that is known but never read, which earns a different warning from an unknown one.
const std::vector<RemoteRecordKind>& Kinds()
{
    static const std::vector<RemoteRecordKind> kinds{
        {"PitStopConfig",
         {{"Enabled", RemoteFieldType::Bool},
          {"MultiplierValue", RemoteFieldType::Int, RemoteRange{1, 100}},
          {"ShowChance", RemoteFieldType::Float, RemoteRange{0, 1}},
          {"PopUpText", RemoteFieldType::String},
          {"CupPrices", RemoteFieldType::IntArray, RemoteRange{0, 1000}},
          {"Weight", RemoteFieldType::Float}}},
        {"GeneralConfig", {{"TimedFS", RemoteFieldType::Bool}}, false},
    };
    return kinds;
}

TEST(RemoteRecordReader, ReadsEveryFieldTypeThatMatches)
{
    LogCapture cap;
    // "cfg.json" is merely the label used in warnings; Parse gets the text itself and opens no
    // file.
    const auto records = RemoteRecordReader::Parse(
        R"({"PitStopConfig": {"Enabled": true, "MultiplierValue": 7, "ShowChance": 0.25,
                              "PopUpText": "Offline!", "CupPrices": [5, 6.0, 7]}})",
        "cfg.json", Kinds());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    // A missing record or field makes at() throw, and a value of another type makes std::get
    // throw, so either one fails the test.
    const RemoteRecord& r = records.at("PitStopConfig");
    EXPECT_EQ(std::get<bool>(r.at("Enabled")), true);
    EXPECT_EQ(std::get<int>(r.at("MultiplierValue")), 7);
    EXPECT_FLOAT_EQ(std::get<float>(r.at("ShowChance")), 0.25f);
    EXPECT_EQ(std::get<std::string>(r.at("PopUpText")), "Offline!");
    EXPECT_EQ(std::get<std::vector<int>>(r.at("CupPrices")), (std::vector<int>{5, 6, 7})) << "6.0 is an int";
}

// Each bad input: one warning naming the file, the record and the field; that field stays unset.
struct BadField {
    // A fragment of the form "name": value, not a whole document; the test splices it into a
    // record.
    const char* json;
    // The start of the expected message, after the "cfg.json: " prefix.
    const char* warned;
};

// Shows the JSON fragment as the case's value in test output instead of two raw pointers.
void PrintTo(const BadField& b, std::ostream* os)
{
    *os << b.json;
}

class RemoteRecordReaderBadField : public ::testing::TestWithParam<BadField> {};

TEST_P(RemoteRecordReaderBadField, WarnsAndLeavesTheFieldUnset)
{
    LogCapture cap;
    // The valid MultiplierValue in front is a control: it must survive with the value 3 while the
    // field after it is rejected.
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

// Values aren't coerced: 1 is no bool and "0.5" is no number. Arrays stand or fall as a whole, so
// the single -1 in [5, -1, 7] discards the 5 and the 7 too. -1e39 fits a double but lies beyond a
// float's limit of about 3.4e38, which is why "Weight" refuses it without a range of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteRecordReaderBadField,
    ::testing::Values(
        BadField{R"("Enabled": "yes")", "PitStopConfig.Enabled should be a bool"},
        BadField{R"("Enabled": 1)", "PitStopConfig.Enabled should be a bool"},
        BadField{R"("Enabled": null)", "PitStopConfig.Enabled should be a bool"},
        BadField{R"("Enabld": true)", "PitStopConfig.Enabld is not a field of PitStopConfig"},
        BadField{R"("PopUpText": 5)", "PitStopConfig.PopUpText should be a string"},
        BadField{R"("ShowChance": "0.5")", "PitStopConfig.ShowChance should be a number"},
        BadField{R"("ShowChance": 1e300)",
                 "PitStopConfig.ShowChance is out of range (from 0 to 1), found 1e+300"},
        BadField{R"("ShowChance": -0.01)",
                 "PitStopConfig.ShowChance is out of range (from 0 to 1), found -0.01"},
        BadField{R"("ShowChance": 1.5)", "PitStopConfig.ShowChance is out of range (from 0 to 1), found 1.5"},
        BadField{R"("Weight": 1e300)", "PitStopConfig.Weight is out of range (for a number), found 1e+300"},
        BadField{R"("Weight": -1e39)", "PitStopConfig.Weight is out of range (for a number), found -1e+39"},
        BadField{R"("CupPrices": [5, -1, 7])",
                 "PitStopConfig.CupPrices is out of range (from 0 to 1000), found [5,-1,7]"},
        BadField{R"("CupPrices": [5, 1001])",
                 "PitStopConfig.CupPrices is out of range (from 0 to 1000), found [5,1001]"},
        BadField{R"("CupPrices": [1, "2"])", "PitStopConfig.CupPrices should be an array of ints"},
        BadField{R"("CupPrices": 10)", "PitStopConfig.CupPrices should be an array of ints"}));

TEST(RemoteRecordReader, IntFieldsRefuseFractionsOverflowAndValuesOutsideTheirRange)
{
    struct Case {
        // Kept as JSON source because the spelling matters: 3000000000 is read as an integer and
        // 3e9 as a floating-point number, and the warnings print them differently.
        const char* value;
        const char* warned;
    };
    // 3000000000 exceeds the largest 32-bit int, 2147483647, and must be reported unchanged, not
    // wrapped to a negative number. 3e9 has no fraction, so it passes as an int and fails on the
    // range, whereas 2.5 fails on the type. 0 and 101 sit one step outside the bounds.
    for (const Case& c : {
             Case{"2.5", "PitStopConfig.MultiplierValue should be an int, found a number 2.5"},
             Case{"true", "PitStopConfig.MultiplierValue should be an int, found a bool true"},
             Case{"3000000000",
                  "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found 3000000000"},
             Case{"-3000000000",
                  "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found -3000000000"},
             Case{"3e9", "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found 3000000000.0"},
             Case{"0", "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found 0"},
             Case{"-5", "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found -5"},
             Case{"101", "PitStopConfig.MultiplierValue is out of range (from 1 to 100), found 101"},
         }) {
        LogCapture cap;
        const auto records = RemoteRecordReader::Parse(
            std::string(R"({"PitStopConfig": {"MultiplierValue": )") + c.value + "}}", "cfg.json", Kinds());
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << c.value;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, std::string("cfg.json: ") + c.warned))
            << c.value << ": " << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, "it keeps its default")) << c.value;
        // The record itself is still present, just without fields; at() would throw if it were
        // missing.
        EXPECT_TRUE(records.at("PitStopConfig").empty()) << c.value;
    }
    // The bounds themselves are allowed.
    for (const char* value : {"1", "100"}) {
        LogCapture cap;
        const auto records = RemoteRecordReader::Parse(
            std::string(R"({"PitStopConfig": {"MultiplierValue": )") + value + "}}", "cfg.json", Kinds());
        EXPECT_EQ(cap.Count(LogLevel::Warning), 0) << value;
        EXPECT_EQ(records.at("PitStopConfig").count("MultiplierValue"), 1u) << value;
    }
}

// Wraps the inner text in depth pairs of brackets: Nested(3) gives [[[1]]]. An empty inner text
// leaves brackets alone.
std::string Nested(size_t depth, const std::string& inner = "1")
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(RemoteRecordReader, TooDeepANestingIsRefusedBeforeParsing)
{
    struct Case {
        const char* what;
        std::string text;
        const char* warned;
    };
    const Case cases[] = {
        {"a field 200,000 deep", R"({"PitStopConfig": {"Enabled": true, "Weight": )" + Nested(200000) + "}}",
         "cfg.json:1:109: nested deeper than 64 levels; every remote record keeps its defaults"},
        {"a deep unknown record", "{\"Nope\":\n" + Nested(70) + "}", "cfg.json:2:64: nested deeper than 64"},
        {"a whole file of brackets", Nested(1000000, ""), "cfg.json:1:65: nested deeper than 64"},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        // The whole result is empty, even where the first case holds a valid "Enabled" or the
        // depth lies in a record that would be ignored anyway.
        EXPECT_TRUE(RemoteRecordReader::Parse(c.text, "cfg.json", Kinds()).empty()) << c.what;
        EXPECT_EQ(cap.Count(LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(cap.Contains(LogLevel::Warning, c.warned))
            << c.what << ": " << (cap.Entries().empty() ? "" : cap.Entries()[0].message);
    }
    // Within the limit the field is merely mistyped, and the rest of the record is read.
    LogCapture cap;
    // Two objects and 60 arrays make 62 levels, under the limit of 64.
    const auto records = RemoteRecordReader::Parse(
        R"({"PitStopConfig": {"Enabled": true, "Weight": )" + Nested(60) + "}}", "cfg.json", Kinds());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "PitStopConfig.Weight should be a number, found an array"));
    EXPECT_EQ(std::get<bool>(records.at("PitStopConfig").at("Enabled")), true);
}

TEST(RemoteRecordReader, ManyUnknownRecordsWarnAFewThenTheCount)
{
    struct Case {
        int unknown;
        int warnings;
        const char* last;
    };
    // The first ten unknown names get a warning each, and one summary covers the rest. Ten
    // therefore give 10 warnings and no summary, eleven give 10 + 1 with "1 more", and 200000
    // still give 11, with 200000 - 10 = 199990 in the summary.
    for (const Case& c :
         {Case{3, 3, "unknown record 'Junk2'"}, Case{10, 10, "unknown record 'Junk9'"},
          Case{11, 11, "cfg.json: 1 more unknown records are ignored (11 in all)"},
          Case{200000, 11, "cfg.json: 199990 more unknown records are ignored (200000 in all)"}}) {
        std::string text = "{";
        for (int i = 0; i < c.unknown; ++i)
            text += "\"Junk" + std::to_string(i) + "\": {},";
        // The known record comes last because each generated entry ends in a comma, and JSON
        // allows none before the closing brace.
        text += R"("PitStopConfig": {"Enabled": true}})";
        LogCapture cap;
        const auto records = RemoteRecordReader::Parse(text, "cfg.json", Kinds());
        EXPECT_EQ(cap.Count(LogLevel::Warning), c.warnings) << c.unknown;
        ASSERT_FALSE(cap.Entries().empty());
        EXPECT_NE(cap.Entries().back().message.find(c.last), std::string::npos)
            << c.unknown << ": " << cap.Entries().back().message;
        EXPECT_EQ(records.count("PitStopConfig"), 1u) << "the known record is still read";
    }
    // The same for unknown fields of one record.
    std::string text = R"({"PitStopConfig": {)";
    // Fields are limited separately from records by the same rule: ten warnings and a summary for
    // the remaining 49990.
    for (int i = 0; i < 50000; ++i)
        text += "\"Junk" + std::to_string(i) + "\": 1,";
    text += R"("Enabled": true}})";
    LogCapture cap;
    const auto records = RemoteRecordReader::Parse(text, "cfg.json", Kinds());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 11);
    EXPECT_TRUE(
        cap.Contains(LogLevel::Warning, "cfg.json: PitStopConfig.Junk0 is not a field of PitStopConfig"));
    EXPECT_TRUE(cap.Contains(
        LogLevel::Warning,
        "cfg.json: 49990 more fields that are not fields of PitStopConfig are ignored (50000 in all)"));
    EXPECT_EQ(std::get<bool>(records.at("PitStopConfig").at("Enabled")), true);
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

    // A number no double can hold stops the parser too (it once ended the game), and a long
    // token is not quoted whole.
    for (const std::string& number : {std::string("1e400"), "-" + std::string(5000, '9') + "e99999"}) {
        // 1e400 is beyond the largest double, about 1.8e308. This warning carries no line and
        // column, and although the syntax is fine the whole file is given up, not just the field.
        LogCapture c3;
        EXPECT_TRUE(RemoteRecordReader::Parse(R"({"PitStopConfig": {"ShowChance": )" + number + "}}",
                                              "big.json", Kinds())
                        .empty());
        ASSERT_EQ(c3.Count(LogLevel::Warning), 1) << number.substr(0, 10);
        EXPECT_TRUE(c3.Contains(LogLevel::Warning, "big.json: not valid JSON (number overflow parsing '"));
        // The second number has over 5000 digits, so a message below 300 characters proves that
        // the token was shortened.
        EXPECT_LT(c3.Entries()[0].message.size(), 300u);
    }
}

TEST(RemoteRecordReader, WrongShapesOfRecordsAndFile)
{
    struct Case {
        const char* json;
        const char* warned;
    };
    // In these cases the record is missing from the result altogether, unlike a record with a bad
    // field, which stays and is merely empty. The "GeneralConfig" field is valid; it is refused
    // because Kinds marks its record as not read.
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
    // A file that can't be read ends like unusable text: an empty result and a warning, no
    // exception. The readable file below shows that ReadFile passes its content on to the same
    // field checks.
    EXPECT_TRUE(RemoteRecordReader::ReadFile("/nonexistent/remote.json", Kinds()).empty());
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "/nonexistent/remote.json"));
    test::TempFile file(".json", R"({"PitStopConfig": {"Enabled": true}})");
    EXPECT_EQ(RemoteRecordReader::ReadFile(file.Path(), Kinds()).count("PitStopConfig"), 1u);
}

TEST(RemoteRecordReader, AFolderGivenAsTheFileIsCalledAFolder)
{
    test::TempFile folder(".json");
    // Puts a folder at a path that ends in .json, so the reader can't tell from the name. The
    // warning has to say what was found instead of calling the content bad JSON.
    std::filesystem::create_directory(folder.Path());
    LogCapture cap;
    EXPECT_TRUE(RemoteRecordReader::ReadFile(folder.Path(), Kinds()).empty());
    EXPECT_EQ(cap.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, folder.Path().string() + " is a folder, not a JSON file"));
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
