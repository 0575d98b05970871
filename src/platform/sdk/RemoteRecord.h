#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace bc {

/// Types a remote configuration field may have.
enum class RemoteFieldType { Bool, Int, Float, String, IntArray };

/// Name of a field type as the warnings and the docs spell it ("bool", "int array"...).
const char* RemoteFieldTypeName(RemoteFieldType type);

/// One remote field value; the alternative always matches the field's declared type.
using RemoteValue = std::variant<bool, int, float, std::string, std::vector<int>>;

/// The fields of one remote record the configuration sets, by field name. Fields it does not set
/// are absent (they keep the record's constructor defaults).
using RemoteRecord = std::map<std::string, RemoteValue, std::less<>>;

/// The values a numeric field may take, bounds included; for an int array, each element's.
struct RemoteRange {
    double min;
    double max;
};

/// What a record kind looks like: its remote name and its typed fields. The SDK uses this to
/// check a configuration file before the game asks for anything.
struct RemoteRecordKind {
    struct Field {
        std::string name;
        RemoteFieldType type;
        /// A value outside it is refused like a mistyped one; none for a field any value suits.
        std::optional<RemoteRange> range = std::nullopt;
    };
    std::string name;
    std::vector<Field> fields;
    /// False for a record the game never asks for: its values would be ignored, so the SDK says so.
    bool fetched = true;
};

} // namespace bc
