#include "device/QualityConfig.h"

#include "platform/core/JsonNesting.h"
#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iomanip>
#include <set>
#include <sstream>

namespace bc {

namespace {

using nlohmann::json;

/// A number as a message shows it: "0.01", "2000", "1e+39".
std::string Shown(double d)
{
    std::ostringstream s;
    s << std::setprecision(6) << d;
    return s.str();
}

/// A value as it was written, shortened so one bad field cannot flood the message.
std::string Shown(const json& v)
{
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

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
    [[noreturn]] void OutOfRange(const char* field, double min, double max, const json& v) const
    {
        Fail(field, "must be between " + Shown(min) + " and " + Shown(max) + ", found " + Shown(v));
    }
    int Int(const char* field, int min, int max) const
    {
        const json& v = Field(field);
        if (!v.is_number_integer()) Fail(field, "must be an integer");
        // Compared wide: read as signed, a number past the signed range would wrap round.
        const double value = v.is_number_unsigned() ? double(v.get<uint64_t>()) : double(v.get<int64_t>());
        if (value < min || value > max) OutOfRange(field, min, max, v);
        return static_cast<int>(value);
    }
    float Float(const char* field, double min, double max) const
    {
        const json& v = Field(field);
        if (!v.is_number()) Fail(field, "must be a number");
        const double value = v.get<double>();
        if (!(value >= min && value <= max)) OutOfRange(field, min, max, v);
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

    // The ranges a tier may take, tried at both ends: past them balls stop fitting the buckets
    // and gaps (a ball scale of 1.5 is as wide as the narrowest column allows), a pool large
    // enough to stall the physics, or creation runs so frequent they cost more than they pour.
    //   NbBallPerCron           1 .. 100    balls per creation run
    //   CronFrequency        0.01 .. 1      seconds between runs
    //   NbBallMax              10 .. 2000   pool size
    //   BallRadius            0.3 .. 1.5    ball scale
    //   NbBallBucketThreshold  10 .. 2000
    //   HapticMaxFrequency      0 .. 1      seconds between vibrations
    //   IsHapticActiveByDefault 0 or 1
    const TierReader r{*it, path};
    QualityConfig c;
    c.NbBallPerCron = r.Int("NbBallPerCron", 1, 100);
    c.CronFrequency = r.Float("CronFrequency", 0.01, 1);
    c.NbBallMax = r.Int("NbBallMax", 10, 2000);
    c.BallRadius = r.Float("BallRadius", 0.3, 1.5);
    c.IsBallShrinkerActive = r.Bool("IsBallShrinkerActive");
    c.NbBallBucketThreshold = r.Int("NbBallBucketThreshold", 10, 2000);
    c.ReduceBallCollisionWhenBucketBreaks = r.Bool("ReduceBallCollisionWhenBucketBreaks");
    c.HasHorizontalFinalBallBucket = r.Bool("HasHorizontalFinalBallBucket");
    c.HapticMaxFrequency = r.Float("HapticMaxFrequency", 0, 1);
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
    const std::optional<std::string> text = Resources::ReadJsonText(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path.string(), error);
}

} // namespace bc
