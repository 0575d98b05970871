/*
 * Turns the text of a JSON configuration into a map of typed records, keeping just the values that
 * match the kinds the caller passes in. ReadFile loads the bytes and hands them to Parse, which
 * checks nesting depth, parses, and then walks records and their fields. Each field goes through
 * Convert for its type and InRange for its limits, and the remaining helpers word the warnings. A
 * problem with the text as a whole yields an empty map and fills fileError; a problem with one
 * record or field is logged and the walk goes on. Nothing is kept between calls.
 */
#include "platform/detail/RemoteRecordReader.h"

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>

namespace bc {

// The name comes without an article, so messages put Article(type) in front of it. A value outside
// the enumeration falls past the switch and gives "?".
const char* RemoteFieldTypeName(RemoteFieldType type)
{
    switch (type) {
    case RemoteFieldType::Bool:
        return "bool";
    case RemoteFieldType::Int:
        return "int";
    case RemoteFieldType::Float:
        return "number";
    case RemoteFieldType::String:
        return "string";
    case RemoteFieldType::IntArray:
        return "array of ints";
    }
    return "?";
}

namespace {

using nlohmann::json;

// Unlike RemoteFieldTypeName, the text already carries its article and follows "found " directly.
// Signed and unsigned integers share one wording, since the difference is only in how the library
// stores them.
const char* JsonTypeName(const json& v)
{
    switch (v.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        return "an integer";
    case json::value_t::number_float:
        return "a number";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

// Must agree with RemoteFieldTypeName: "an int" and "an array of ints", but "a bool", "a number",
// "a string". A new type whose name starts with a vowel has to be added here.
const char* Article(RemoteFieldType type)
{
    return type == RemoteFieldType::Int || type == RemoteFieldType::IntArray ? "an " : "a ";
}

/// A parser's message, shortened: it quotes the token it stopped at, which can be a whole file.
std::string Clipped(std::string message)
{
    // 157 bytes plus the three dots make exactly 160, so a clipped message is never longer than
    // one that passes whole.
    if (message.size() > 160) message = message.substr(0, 157) + "...";
    return message;
}

/// "[json.exception.out_of_range.406] number overflow..." without its bracketed id.
std::string WithoutId(std::string message)
{
    // Erasing end + 2 characters also removes the "] " itself. A message that does not open with a
    // bracket is returned unchanged.
    if (const auto end = message.find("] ");
        !message.empty() && message[0] == '[' && end != std::string::npos)
        message.erase(0, end + 2);
    return message;
}

/// The value as it appeared, shortened so one bad field cannot flood the log.
std::string Shown(const json& v)
{
    // dump() writes JSON, so a string appears with its quotes. It recurses into nested values,
    // which is why Parse limits the depth before anything is printed.
    std::string s = v.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Gives no value both for something that is not a number and for a number an int cannot hold;
// TooBigForType tells the two apart afterwards.
std::optional<int> AsInt(const json& v)
{
    if (v.is_number_integer()) {
        // number_unsigned and number_integer both land here; compare in a wide type.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            // The parser stores integers without a minus sign as unsigned, so 3000000000 arrives
            // here and is refused for exceeding 2147483647. Reading it as signed first could turn
            // a huge value negative.
            if (u > uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
            return int(u);
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return int(i);
    }
    if (v.is_number_float()) {
        // 5.0 means 5; 5.5 does not.
        const double d = v.get<double>();
        // The limits are tested before the cast because converting an out-of-range double to int
        // is undefined. Both int limits are exact as doubles, so the comparison loses nothing at
        // the edges.
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(d);
    }
    return std::nullopt;
}

/// A number of the right kind that the field's type cannot hold (1e300 for a float, 3e9 for an int).
bool TooBigForType(const json& v, RemoteFieldType type)
{
    // Meaningful only once Convert has refused the value: a float field refuses a number for its
    // size alone, so being a number is enough here. Asked about a value that fits, such as 2.5,
    // this would still answer true.
    if (type == RemoteFieldType::Float) return v.is_number();
    if (type != RemoteFieldType::Int || !v.is_number()) return false;
    if (v.is_number_integer()) return true; // AsInt only refuses an integer that does not fit
    const double d = v.get<double>();
    // 3e9 is whole, so its size was the problem; 5.5 is not whole, so it is reported as the wrong
    // type instead.
    return std::trunc(d) == d;
}

// Six significant digits without trailing zeros: 0.005 stays "0.005" and 10.0 becomes "10", where
// std::to_string would give "0.005000" and "10.000000".
std::string ShownNumber(double d)
{
    std::ostringstream s;
    s << std::setprecision(6) << d;
    return s.str();
}

// Both ends belong to the range. A list passes when each element does, so an empty list passes,
// and bools and strings are accepted whatever the range says.
bool InRange(const RemoteValue& value, const RemoteRange& range)
{
    // A 32-bit int converts to double exactly, so whole numbers are compared without rounding.
    auto in = [&](double d) { return d >= range.min && d <= range.max; };
    if (const int* i = std::get_if<int>(&value)) return in(*i);
    // Compared as floats: 0.005 read into a float is a shade below the double 0.005.
    if (const float* f = std::get_if<float>(&value)) return *f >= float(range.min) && *f <= float(range.max);
    if (const auto* list = std::get_if<std::vector<int>>(&value)) {
        for (int e : *list)
            if (!in(e)) return false;
    }
    return true;
}

std::string RangeText(const RemoteRange& range)
{
    return "from " + ShownNumber(range.min) + " to " + ShownNumber(range.max);
}

// Types are matched strictly: the string "1" is not an int and the number 1 is not a bool. The one
// leniency is AsInt's, which takes 5.0 for 5. JSON null matches no type, so it counts as a
// mistyped value.
std::optional<RemoteValue> Convert(const json& v, RemoteFieldType type)
{
    switch (type) {
    case RemoteFieldType::Bool:
        if (v.is_boolean()) return RemoteValue(v.get<bool>());
        return std::nullopt;
    case RemoteFieldType::Int:
        if (auto i = AsInt(v)) return RemoteValue(*i);
        return std::nullopt;
    case RemoteFieldType::Float:
        if (v.is_number()) {
            const double d = v.get<double>();
            // The size is checked before narrowing because a double beyond the float range has no
            // defined conversion. 1e300 is a valid double but far above the float maximum of about
            // 3.4e38, so it is refused.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
                return RemoteValue(float(d));
        }
        return std::nullopt;
    case RemoteFieldType::String:
        if (v.is_string()) return RemoteValue(v.get<std::string>());
        return std::nullopt;
    case RemoteFieldType::IntArray:
        if (!v.is_array()) return std::nullopt;
        {
            std::vector<int> out;
            out.reserve(v.size());
            for (const auto& e : v) {
                auto i = AsInt(e);
                // One bad element refuses the whole list: [1, 2, "x"] gives no value rather than
                // [1, 2].
                if (!i) return std::nullopt;
                out.push_back(*i);
            }
            return RemoteValue(std::move(out));
        }
    }
    return std::nullopt;
}

// The result points into `kinds`, so it is valid only while that vector is neither changed nor
// destroyed. If two kinds share a name, the first one wins.
const RemoteRecordKind* FindKind(const std::vector<RemoteRecordKind>& kinds, std::string_view name)
{
    for (const auto& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

// Same rules as FindKind: the first match wins, and the pointer belongs to `kind`.
const RemoteRecordKind::Field* FindField(const RemoteRecordKind& kind, std::string_view name)
{
    for (const auto& f : kind.fields)
        if (f.name == name) return &f;
    return nullptr;
}

// Lists only the fetched kinds, since Parse ignores the values of the others and suggesting them
// would mislead. The names keep the order of `kinds`.
std::string KnownNames(const std::vector<RemoteRecordKind>& kinds)
{
    std::string out;
    for (const auto& k : kinds)
        if (k.fetched) out += (out.empty() ? "" : ", ") + k.name;
    return out;
}

} // namespace

RemoteRecordReader::TextPosition RemoteRecordReader::PositionOf(std::string_view text, size_t offset)
{
    TextPosition p;
    if (offset > text.size()) offset = text.size();
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

// The result holds only values that passed every check, so a caller can use what it finds and fall
// back to its default for what is absent.
RemoteRecordReader::Records RemoteRecordReader::Parse(std::string_view text, const std::string& fileLabel,
                                                      const std::vector<RemoteRecordKind>& kinds,
                                                      std::string* fileError)
{
    Records out;
    // Logs and reports the same text. It does not leave Parse; each use is followed by returning
    // `out`, which is still empty at that point.
    auto refuse = [fileError](const std::string& message) {
        Log::Warning(message);
        if (fileError) *fileError = message;
    };
    // Refused before parsing: the warnings below print values, and printing recurses.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text)) {
        const TextPosition pos = PositionOf(text, *tooDeep);
        refuse(fileLabel + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
               ": nested deeper than " + std::to_string(JsonNesting::kMaxDepth) +
               " levels; every remote record keeps its defaults");
        return out;
    }
    json doc;
    // parse_error derives from json::exception, so its handler has to come first; in the other
    // order syntax errors would lose their line and column.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // e.byte is 1-based: the last character read, where the parser gave up.
        const TextPosition pos = PositionOf(text, e.byte == 0 ? 0 : e.byte - 1);
        std::string reason = e.what();
        if (const auto at = reason.find("parse error"); at != std::string::npos)
            if (const auto colon = reason.find(": ", at); colon != std::string::npos)
                reason = reason.substr(colon + 2);
        refuse(fileLabel + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) +
               ": not valid JSON (" + Clipped(reason) + "); every remote record keeps its defaults");
        return out;
    } catch (const json::exception& e) {
        // A number no double can hold (1e400) is refused by the parser as out of range, not as
        // a syntax error, and has no position.
        refuse(fileLabel + ": not valid JSON (" + Clipped(WithoutId(e.what())) +
               "); every remote record keeps its defaults");
        return out;
    }

    // Text such as [] or 5 is valid JSON but has no record names; items() on an array would hand
    // out its indexes as if they were names.
    if (!doc.is_object()) {
        refuse(fileLabel + ": expected a JSON object keyed by record name, found " + JsonTypeName(doc) +
               "; every remote record keeps its defaults");
        return out;
    }

    // Keeps counting past the limit so the closing warning can give totals: 13 unknown names
    // produce ten warnings and then "3 more ... (13 in all)".
    int unknownRecords = 0;
    // The library keeps objects sorted by key, so records are visited, and warned about, in name
    // order rather than file order. When a key is repeated in the text, the last one is what
    // remains.
    for (const auto& [recordName, body] : doc.items()) {
        const RemoteRecordKind* kind = FindKind(kinds, recordName);
        if (!kind) {
            // A file of junk names gets a few warnings and a count, not one line each.
            if (++unknownRecords <= kMaxUnknownRecordsWarned)
                Log::Warning(fileLabel + ": unknown record '" + recordName +
                             "' (known: " + KnownNames(kinds) + "); it is ignored");
            continue;
        }
        // The name is known here, so this case has its own wording and does not add to
        // unknownRecords.
        if (!kind->fetched) {
            Log::Warning(fileLabel + ": record '" + recordName +
                         "' is never read by the game; its values are ignored and its defaults apply");
            continue;
        }
        if (!body.is_object()) {
            Log::Warning(fileLabel + ": record '" + recordName + "' should be an object of fields, found " +
                         JsonTypeName(body) + "; the record keeps its defaults");
            continue;
        }
        RemoteRecord record;
        // Starts again for each record, so junk fields in one record do not use up the warnings of
        // the next.
        int unknownFields = 0;
        for (const auto& [fieldName, value] : body.items()) {
            const RemoteRecordKind::Field* field = FindField(*kind, fieldName);
            const std::string where = fileLabel + ": " + recordName + "." + fieldName;
            if (!field) {
                if (++unknownFields <= kMaxUnknownRecordsWarned)
                    Log::Warning(where + " is not a field of " + recordName + "; it is ignored");
                continue;
            }
            // Three outcomes follow. For an int field limited to 0..10, 7 is stored; 12 converts
            // but fails InRange, and 3000000000 fails Convert but passes TooBigForType, so both
            // are out of range; "x" fails all of them and is reported as mistyped.
            std::optional<RemoteValue> v = Convert(value, field->type);
            if (v && (!field->range || InRange(*v, *field->range))) {
                record[fieldName] = std::move(*v);
            } else if (v || TooBigForType(value, field->type)) {
                // Without a declared range the limit is the type itself, and the text reads "is
                // out of range (for an int)".
                const std::string allowed = field->range ? RangeText(*field->range)
                                                         : std::string("for ") + Article(field->type) +
                                                               RemoteFieldTypeName(field->type);
                Log::Warning(where + " is out of range (" + allowed + "), found " + Shown(value) +
                             "; it keeps its default");
            } else {
                Log::Warning(where + " should be " + Article(field->type) + RemoteFieldTypeName(field->type) +
                             ", found " + JsonTypeName(value) + " " + Shown(value) +
                             "; it keeps its default");
            }
        }
        if (unknownFields > kMaxUnknownRecordsWarned)
            Log::Warning(fileLabel + ": " + std::to_string(unknownFields - kMaxUnknownRecordsWarned) +
                         " more fields that are not fields of " + recordName + " are ignored (" +
                         std::to_string(unknownFields) + " in all)");
        // Stored even when no field was accepted, so a record can be present in the result and
        // still be empty.
        out[recordName] = std::move(record);
    }
    if (unknownRecords > kMaxUnknownRecordsWarned)
        Log::Warning(fileLabel + ": " + std::to_string(unknownRecords - kMaxUnknownRecordsWarned) +
                     " more unknown records are ignored (" + std::to_string(unknownRecords) + " in all)");
    return out;
}

// An empty file is not refused here: it reaches Parse as empty text and is reported there as
// invalid JSON.
RemoteRecordReader::Records RemoteRecordReader::ReadFile(const std::filesystem::path& path,
                                                         const std::vector<RemoteRecordKind>& kinds,
                                                         std::string* fileError)
{
    // Returns the empty result itself, unlike the lambda in Parse, so a failure is a single return
    // statement.
    auto refuse = [fileError](const std::string& message) {
        Log::Warning(message);
        if (fileError) *fileError = message;
        return Records{};
    };
    std::error_code ec;
    // Checked first because some platforms let a folder be opened like a file. The error_code
    // overload does not throw; a path that does not exist gives false and is caught by the open
    // check below.
    if (std::filesystem::is_directory(path, ec))
        return refuse("the remote configuration " + path.string() +
                      " is a folder, not a JSON file; every remote record keeps its defaults");
    // Binary mode keeps line endings as they are in the file, so reported columns match its bytes.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad())
        return refuse("cannot read the remote configuration " + path.string() +
                      "; every remote record keeps its defaults");
    return Parse(text.str(), path.string(), kinds, fileError);
}

} // namespace bc
