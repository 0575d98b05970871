#include "device/QualityConfig.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace bc {

namespace {

using nlohmann::json;

/// Reads the fields of one tier, checking presence, type and range; throws the message on a fault.
struct TierReader {
    const json& object;
    std::string path; // "mid", "ios.low"...

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const
    {
        throw std::runtime_error("field \"" + path + "." + field + "\" " + what);
    }
    const json& Field(const char* field) const
    {
        const auto it = object.find(field);
        if (it == object.end()) Fail(field, "is missing");
        return *it;
    }
    int Int(const char* field, int min, int max) const
    {
        const json& v = Field(field);
        if (!v.is_number_integer()) Fail(field, "must be an integer");
        const auto value = v.get<long long>();
        if (value < min || value > max)
            Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return static_cast<int>(value);
    }
    float Float(const char* field, float min, float max) const
    {
        const json& v = Field(field);
        if (!v.is_number()) Fail(field, "must be a number");
        const auto value = v.get<double>();
        if (!(value >= min && value <= max))
            Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return static_cast<float>(value);
    }
    bool Bool(const char* field) const
    {
        const json& v = Field(field);
        if (!v.is_boolean()) Fail(field, "must be true or false");
        return v.get<bool>();
    }
};

const std::set<std::string> kTierFields = {
    "NbBallPerCron",
    "CronFrequency",
    "NbBallMax",
    "BallRadius",
    "IsBallShrinkerActive",
    "NbBallBucketThreshold",
    "ReduceBallCollisionWhenBucketBreaks",
    "HasHorizontalFinalBallBucket",
    "HapticMaxFrequency",
    "IsHapticActiveByDefault",
};

QualityConfig ReadTier(const json& parent, const std::string& name, const std::string& prefix)
{
    const std::string path = prefix + name;
    const auto it = parent.find(name);
    if (it == parent.end()) throw std::runtime_error("tier \"" + path + "\" is missing");
    if (!it->is_object()) throw std::runtime_error("tier \"" + path + "\" must be an object");
    for (const auto& [key, value] : it->items())
        if (!kTierFields.count(key)) throw std::runtime_error("unknown field \"" + path + "." + key + "\"");

    const TierReader r{*it, path};
    QualityConfig c;
    c.NbBallPerCron = r.Int("NbBallPerCron", 1, 1000);
    c.CronFrequency = r.Float("CronFrequency", 0.001f, 10.0f);
    c.NbBallMax = r.Int("NbBallMax", 1, 100000);
    c.BallRadius = r.Float("BallRadius", 0.01f, 10.0f);
    c.IsBallShrinkerActive = r.Bool("IsBallShrinkerActive");
    c.NbBallBucketThreshold = r.Int("NbBallBucketThreshold", 1, 100000);
    c.ReduceBallCollisionWhenBucketBreaks = r.Bool("ReduceBallCollisionWhenBucketBreaks");
    c.HasHorizontalFinalBallBucket = r.Bool("HasHorizontalFinalBallBucket");
    c.HapticMaxFrequency = r.Float("HapticMaxFrequency", 0.0f, 60.0f);
    c.IsHapticActiveByDefault = r.Int("IsHapticActiveByDefault", 0, 1);
    return c;
}

OsQualityConfig ReadTiers(const json& parent, const std::string& prefix)
{
    return {ReadTier(parent, "low", prefix), ReadTier(parent, "mid", prefix),
            ReadTier(parent, "high", prefix)};
}

} // namespace

std::optional<QualityFile> QualityFile::Parse(std::string_view text, const std::string& fileName,
                                              std::string& error)
{
    // Refused before parsing: reading a value this deep would recurse past the stack.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text)) {
        error = fileName + ": nested deeper than " + std::to_string(JsonNesting::kMaxDepth) +
                " levels (at byte " + std::to_string(*tooDeep) + ")";
        return std::nullopt;
    }
    try {
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) throw std::runtime_error("the top level must be an object");
        for (const auto& [key, value] : root.items())
            if (key != "low" && key != "mid" && key != "high" && key != "ios")
                throw std::runtime_error("unknown field \"" + key + "\"");
        QualityFile file;
        file.android = ReadTiers(root, "");
        file.ios = file.android;
        if (const auto ios = root.find("ios"); ios != root.end()) {
            if (!ios->is_object()) throw std::runtime_error("tier \"ios\" must be an object");
            file.ios = ReadTiers(*ios, "ios.");
        }
        error.clear();
        return file;
    } catch (const std::exception& e) {
        error = fileName + ": " + e.what();
        return std::nullopt;
    }
}

std::optional<QualityFile> QualityFile::Load(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a JSON file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string(), error);
}

} // namespace bc
