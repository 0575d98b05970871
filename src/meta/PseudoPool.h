#pragma once
#include <string>
#include <vector>

namespace bc {

/// The names simulated players carry, each with the country whose flag shows beside it.
class PseudoPool {
public:
    /// Shown in log lines.
    std::string name = "PseudoPool";
    std::vector<std::string> _strings;
    /// Country code of each name (same order); may be shorter, then the rest have none.
    std::vector<std::string> _countries;

    /// A random name longer than `_minCharacterCount` and, unless `_maxCharacterCount` is -1,
    /// shorter than `_maxCharacterCount`; empty (with a log line) when none qualifies.
    [[nodiscard]] std::string GetRandomString(int _minCharacterCount, int _maxCharacterCount) const;
    /// The country of a name of the pool, or empty.
    [[nodiscard]] const std::string& CountryOf(const std::string& pseudo) const;
};

} // namespace bc
