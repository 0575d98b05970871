/*
 * Turns the leaderboard's JSON text into a LeaderboardContent, or into one error message that
 * names the file and the field. LoadLeaderboardContent reads the file and hands its text to
 * ParseLeaderboardContent, which checks nesting, then syntax, then lets ReadContent walk the
 * sections. The readers share one Fault: they return false at the first problem, their callers
 * pass that up at once, and the half-filled content is dropped. Flags must be read before players,
 * because each player's country is looked up among them.
 */
#include "meta/LeaderboardContent.h"

#include "platform/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

namespace bc {

namespace {

using Json = nlohmann::ordered_json;

/// The first fault found: the field and what is wrong with it.
struct Fault {
    std::string field, what;
    // Keeps the first fault and ignores later ones, so the message points at the earliest problem.
    // The result is false in both cases, which lets a reader record a fault and fail in one return
    // statement.
    bool Set(std::string f, std::string w)
    {
        if (field.empty()) {
            field = std::move(f);
            what = std::move(w);
        }
        return false;
    }
    [[nodiscard]] bool Any() const { return !field.empty(); }
};

// Refuses a key outside the list, so a misspelt optional field is reported instead of being
// silently left at its default. Callers make sure first that obj is an object.
bool KnownFields(const Json& obj, const std::string& at, std::initializer_list<const char*> known,
                 Fault& fault)
{
    for (const auto& [key, value] : obj.items()) {
        (void)value;
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) return fault.Set(at + "." + key, "is not a known field");
    }
    return true;
}

// The pointer leads into obj and is valid only as long as obj is. A field present with the value
// null counts as found; the caller's type check then refuses it.
const Json* Field(const Json& obj, const char* key, const std::string& at, Fault& fault)
{
    const auto it = obj.find(key);
    if (it == obj.end()) {
        fault.Set(at + "." + key, "is missing");
        return nullptr;
    }
    return &*it;
}

// Accepts 6 or 8 hex digits after the '#', in either case; 8 digits just fill the 32 bits of
// value.
std::optional<Color> ParseColor(const Json& v)
{
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + uint32_t(digit);
    }
    if (s.size() == 7) return Color::Hex(value);
    // With four bytes the last is the alpha: "#FF800080" gives the colour 0xFF8000 and an alpha of
    // 128 / 255, about 0.5.
    return Color::Hex(value >> 8, float(value & 0xFF) / 255.0f);
}

bool ReadColor(const Json& v, const std::string& at, Color& out, Fault& fault)
{
    const std::optional<Color> c = ParseColor(v);
    if (!c) return fault.Set(at, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = *c;
    return true;
}

bool ReadInt(const Json& obj, const char* key, const std::string& at, int min, int& out, Fault& fault)
{
    const Json* v = Field(obj, key, at, fault);
    if (!v) return false;
    if (!v->is_number_integer()) return fault.Set(at + "." + key, "must be a whole number");
    const auto n = v->get<int64_t>();
    // Compared in 64 bits, before the narrowing to int: 3000000000 is refused here instead of
    // wrapping to a negative number. A value written as 5.0 has already failed, since the parser
    // stores it as a float.
    if (n < min || n > std::numeric_limits<int>::max())
        return fault.Set(at + "." + key, "must be at least " + std::to_string(min));
    out = int(n);
    return true;
}

bool ReadNumber(const Json& v, const std::string& at, float& out, Fault& fault)
{
    if (!v.is_number()) return fault.Set(at, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) return fault.Set(at, "must be a finite number");
    out = float(d);
    return true;
}

/// [[score, rank], ...] joined by straight lines, falling from score 0 to rank 1.
bool ReadProgression(const Json& obj, const std::string& at, LeaderboardProgressionData& out, Fault& fault)
{
    if (!obj.is_object()) return fault.Set(at, "must be an object");
    if (!KnownFields(obj, at, {"cumulatedScoreToBeOne", "firstLowestRank", "curve"}, fault)) return false;
    // The score total is read before the curve, because the last key is checked against it.
    if (!ReadInt(obj, "cumulatedScoreToBeOne", at, 1, out.m_CumulatedScoreToBeOne, fault)) return false;
    if (!ReadInt(obj, "firstLowestRank", at, 1, out.m_FirstLowestRank, fault)) return false;
    const Json* curve = Field(obj, "curve", at, fault);
    if (!curve) return false;
    const std::string cat = at + ".curve";
    if (!curve->is_array() || curve->size() < 2)
        return fault.Set(cat, "must hold at least two [score, rank] keys");
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < curve->size(); ++i) {
        const Json& k = (*curve)[i];
        const std::string kat = cat + "[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2) return fault.Set(kat, "must be [score, rank]");
        Keyframe key;
        if (!ReadNumber(k[0], kat + "[0]", key.time, fault) ||
            !ReadNumber(k[1], kat + "[1]", key.value, fault))
            return false;
        if (key.value < 1) return fault.Set(kat + "[1]", "a rank must be at least 1");
        // The scores are compared as floats, the same values that slope subtracts later, so two
        // keys too close for float precision are refused and the divisor is never 0.
        if (!keys.empty() && key.time <= keys.back().time)
            return fault.Set(kat + "[0]", "scores must rise from key to key");
        if (!keys.empty() && key.value > keys.back().value)
            return fault.Set(kat + "[1]", "ranks must not rise: a better score never ranks lower");
        keys.push_back(key);
    }
    if (keys.front().time != 0) return fault.Set(cat + "[0][0]", "the curve must start at score 0");
    // Both sides are rounded to float in the same way, so the exact comparison holds for large
    // totals too.
    if (keys.back().time != float(out.m_CumulatedScoreToBeOne) || keys.back().value != 1)
        return fault.Set(cat + "[" + std::to_string(keys.size() - 1) + "]",
                         "the curve must end at [cumulatedScoreToBeOne, 1]");
    // Straight segments: each key's tangents are the slopes of its two segments.
    for (size_t i = 0; i < keys.size(); ++i) {
        auto slope = [&](size_t a, size_t b) {
            return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
        };
        // Keys [0, 901], [100, 401] and [300, 1] have slopes of -500 / 100 = -5 and -400 / 200 =
        // -2, so the middle key comes in with -5 and leaves with -2. The first key has no segment
        // before it and the last none after it, so those two tangents keep their defaults.
        if (i > 0) keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    }
    out.m_ProgressionCurve = AnimationCurve(std::move(keys));
    return true;
}

// The colours are required, while stripes, weights and parts may be left out and then keep the
// design's defaults. The lists of out are appended to, so out has to start empty.
bool ReadFlag(const Json& obj, const std::string& at, FlagDesign& out, Fault& fault)
{
    if (!obj.is_object()) return fault.Set(at, "must be an object");
    if (!KnownFields(obj, at, {"stripes", "colors", "weights", "parts"}, fault)) return false;
    if (const auto it = obj.find("stripes"); it != obj.end()) {
        const std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "horizontal")
            out.stripes = FlagDesign::Stripes::Horizontal;
        else if (s == "vertical")
            out.stripes = FlagDesign::Stripes::Vertical;
        else
            return fault.Set(at + ".stripes", "must be \"horizontal\" or \"vertical\"");
    }
    const Json* colors = Field(obj, "colors", at, fault);
    if (!colors) return false;
    if (!colors->is_array() || colors->empty())
        return fault.Set(at + ".colors", "must list at least one colour");
    if (out.stripes == FlagDesign::Stripes::None && colors->size() != 1)
        return fault.Set(at + ".colors", "a flag without stripes has one colour, its field");
    for (size_t i = 0; i < colors->size(); ++i) {
        Color c;
        if (!ReadColor((*colors)[i], at + ".colors[" + std::to_string(i) + "]", c, fault)) return false;
        out.colors.push_back(c);
    }
    if (const auto it = obj.find("weights"); it != obj.end()) {
        // Measured against the colours already read, so weights are either absent or match the
        // colours one to one.
        if (!it->is_array() || it->size() != out.colors.size())
            return fault.Set(at + ".weights", "must give one weight per stripe");
        for (size_t i = 0; i < it->size(); ++i) {
            float w = 0;
            const std::string wat = at + ".weights[" + std::to_string(i) + "]";
            if (!ReadNumber((*it)[i], wat, w, fault)) return false;
            if (w <= 0) return fault.Set(wat, "must be above 0");
            out.weights.push_back(w);
        }
    }
    if (const auto it = obj.find("parts"); it != obj.end()) {
        if (!it->is_array()) return fault.Set(at + ".parts", "must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& p = (*it)[i];
            const std::string pat = at + ".parts[" + std::to_string(i) + "]";
            if (!p.is_object()) return fault.Set(pat, "must be an object");
            if (!KnownFields(p, pat, {"shape", "color", "x", "y", "w", "h", "rotation"}, fault)) return false;
            FlagDesign::Part part;
            const Json* shape = Field(p, "shape", pat, fault);
            if (!shape) return false;
            const std::string s = shape->is_string() ? shape->get<std::string>() : "";
            if (s == "rect")
                part.shape = FlagDesign::Shape::Rect;
            else if (s == "circle")
                part.shape = FlagDesign::Shape::Circle;
            else if (s == "star")
                part.shape = FlagDesign::Shape::Star;
            else if (s == "triangle")
                part.shape = FlagDesign::Shape::Triangle;
            else if (s == "diamond")
                part.shape = FlagDesign::Shape::Diamond;
            else
                return fault.Set(pat + ".shape", "must be rect, circle, star, triangle or diamond");
            const Json* color = Field(p, "color", pat, fault);
            if (!color || !ReadColor(*color, pat + ".color", part.color, fault)) return false;
            // Pairs each optional field with its member, so one loop reads all five; a field left
            // out keeps the value the Part starts with.
            for (auto [key, value] :
                 {std::pair{"x", &part.x}, std::pair{"y", &part.y}, std::pair{"w", &part.w},
                  std::pair{"h", &part.h}, std::pair{"rotation", &part.rotation}}) {
                const auto f = p.find(key);
                if (f == p.end()) continue;
                if (!ReadNumber(*f, pat + "." + key, *value, fault)) return false;
            }
            // Tested after the loop, so sizes left at their defaults are covered as well.
            if (part.w <= 0 || part.h <= 0) return fault.Set(pat, "w and h must be above 0");
            out.parts.push_back(part);
        }
    }
    return true;
}

bool ReadInTheTop(const Json& obj, const std::string& at, InTheTopSettings& out, Fault& fault)
{
    if (!obj.is_object()) return fault.Set(at, "must be an object");
    if (!KnownFields(obj, at, {"bestScore", "seuilScore", "needleDegrees"}, fault)) return false;
    const Json* best = Field(obj, "bestScore", at, fault);
    if (!best || !ReadNumber(*best, at + ".bestScore", out.m_BestScore, fault)) return false;
    // The gauge divides the score by it.
    if (out.m_BestScore <= 0) return fault.Set(at + ".bestScore", "must be above 0");
    const Json* seuil = Field(obj, "seuilScore", at, fault);
    if (!seuil || !ReadNumber(*seuil, at + ".seuilScore", out.m_SeuilScore, fault)) return false;
    if (out.m_SeuilScore < 0) return fault.Set(at + ".seuilScore", "must be at least 0");
    const Json* needle = Field(obj, "needleDegrees", at, fault);
    if (!needle) return false;
    if (!needle->is_array() || needle->size() != 2)
        return fault.Set(at + ".needleDegrees", "must be [low end, high end]");
    // The low end goes to x and the high end to y. No order is asked of the two, as the needle may
    // turn towards smaller angles: the default runs from 70 to -70.
    return ReadNumber((*needle)[0], at + ".needleDegrees[0]", out.m_RotationMinMax.x, fault) &&
           ReadNumber((*needle)[1], at + ".needleDegrees[1]", out.m_RotationMinMax.y, fault);
}

// Reads the six sections in a fixed order, and all six are required. The root's own path is empty,
// so field paths start with a dot, which ParseLeaderboardContent takes off again.
bool ReadContent(const Json& root, LeaderboardContent& out, Fault& fault)
{
    if (!root.is_object()) return fault.Set("(top)", "must be an object");
    if (!KnownFields(root, "", {"progression", "milestones", "rowColors", "inTheTop", "flags", "players"},
                     fault))
        return false;
    const Json* progression = Field(root, "progression", "", fault);
    if (!progression) return false;
    if (!progression->is_object()) return fault.Set(".progression", "must be an object");
    if (!KnownFields(*progression, ".progression", {"default", "AB_LeaderboardBalancing"}, fault))
        return false;
    const Json* def = Field(*progression, "default", ".progression", fault);
    // Both curves must be present, whichever one is used later. A missing default leaves balancing
    // null as well, so the test below covers both.
    const Json* balancing =
        def ? Field(*progression, "AB_LeaderboardBalancing", ".progression", fault) : nullptr;
    if (!balancing || !ReadProgression(*def, ".progression.default", out.progression, fault) ||
        !ReadProgression(*balancing, ".progression.AB_LeaderboardBalancing", out.progressionBalancing, fault))
        return false;

    const Json* milestones = Field(root, "milestones", "", fault);
    if (!milestones) return false;
    // An empty list is accepted; LeaderboardManager then has no milestone to celebrate.
    if (!milestones->is_array()) return fault.Set(".milestones", "must be a list of ranks");
    for (size_t i = 0; i < milestones->size(); ++i) {
        const Json& m = (*milestones)[i];
        const std::string mat = ".milestones[" + std::to_string(i) + "]";
        if (!m.is_number_integer() || m.get<int64_t>() < 1 ||
            m.get<int64_t>() > std::numeric_limits<int>::max())
            return fault.Set(mat, "must be a rank of at least 1");
        // Each entry must be below the one before it, so a repeat fails too: in 5000, 2500, 2500
        // the fault is at .milestones[2].
        const int rank = int(m.get<int64_t>());
        // One pass celebrates every milestone crossed only when the list runs from the largest down.
        if (!out.rankToCelebrate.empty() && rank >= out.rankToCelebrate.back())
            return fault.Set(mat, "milestones must run from the largest rank down");
        out.rankToCelebrate.push_back(rank);
    }

    const Json* colors = Field(root, "rowColors", "", fault);
    if (!colors) return false;
    if (!colors->is_array() || colors->empty())
        return fault.Set(".rowColors", "must list at least one colour");
    for (size_t i = 0; i < colors->size(); ++i) {
        Color c;
        if (!ReadColor((*colors)[i], ".rowColors[" + std::to_string(i) + "]", c, fault)) return false;
        out.rowColors.push_back(c);
    }

    const Json* top = Field(root, "inTheTop", "", fault);
    if (!top || !ReadInTheTop(*top, ".inTheTop", out.inTheTop, fault)) return false;

    const Json* flags = Field(root, "flags", "", fault);
    if (!flags) return false;
    if (!flags->is_object()) return fault.Set(".flags", "must be an object of country: flag");
    for (const auto& [code, flag] : flags->items()) {
        // A new design for each country, since ReadFlag appends to the lists.
        FlagDesign design;
        if (!ReadFlag(flag, ".flags." + code, design, fault)) return false;
        out.flags.emplace(code, std::move(design));
    }

    const Json* players = Field(root, "players", "", fault);
    if (!players) return false;
    if (!players->is_array() || players->empty())
        return fault.Set(".players", "must list [name, country] pairs");
    std::set<std::string> seen;
    for (size_t i = 0; i < players->size(); ++i) {
        const Json& p = (*players)[i];
        const std::string pat = ".players[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
            return fault.Set(pat, "must be [name, country]");
        const std::string pseudo = p[0].get<std::string>(), country = p[1].get<std::string>();
        // A name of one character is never drawn when names may repeat.
        if (pseudo.size() < 2) return fault.Set(pat + "[0]", "a name has at least two characters");
        if (!seen.insert(pseudo).second) return fault.Set(pat + "[0]", "\"" + pseudo + "\" is listed twice");
        // Makes sure that each country in the pool has a flag, so LeaderBoard can look flags up by
        // the player's country.
        if (!out.flags.contains(country)) return fault.Set(pat + "[1]", "\"" + country + "\" has no flag");
        // The two lists run in parallel: the country at an index belongs to the name at the same
        // index, so both must grow together.
        out.pseudos._strings.push_back(pseudo);
        out.pseudos._countries.push_back(country);
    }
    out.pseudos.name = "leaderboard.json players";
    return true;
}

} // namespace

// On success content is set and error stays empty. On failure content stays null and error holds
// the file, the field and the reason, or just the file and the reason when the text cannot be
// parsed.
LeaderboardContentResult ParseLeaderboardContent(std::string_view text, const std::string& name)
{
    LeaderboardContentResult result;
    // Looks at the raw text before the parser builds anything from it, and tells the byte where
    // the limit is passed.
    if (const auto deep = JsonNesting::FirstTooDeep(text)) {
        result.error = name + ": nested too deep at byte " + std::to_string(*deep);
        return result;
    }
    // With the last argument false, bad syntax gives a discarded value instead of an exception.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = name + ": not valid JSON";
        return result;
    }
    auto content = std::make_shared<LeaderboardContent>();
    Fault fault;
    if (!ReadContent(root, *content, fault)) {
        // ".flags.FR.colors[0]" is shown as "flags.FR.colors[0]"; "(top)" has no leading dot and
        // stays as it is.
        const std::string field =
            !fault.field.empty() && fault.field[0] == '.' ? fault.field.substr(1) : fault.field;
        result.error = name + ": " + field + ": " + fault.what;
        return result;
    }
    result.content = std::move(content);
    return result;
}

// Reads in binary so that byte positions in an error message match the file on disk. A file that
// cannot be opened gives a null content and an error text.
LeaderboardContentResult LoadLeaderboardContent(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLeaderboardContent(text.str(), file.string());
}

} // namespace bc
