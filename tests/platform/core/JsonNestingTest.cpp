/*
 * Runs a table of JSON texts through FirstTooDeep and compares the position it reports for the
 * first bracket nested deeper than the limit.
 */
#include "platform/core/JsonNesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bc {
namespace {

TEST(JsonNesting, FindsTheFirstBracketPastTheLimitAndIgnoresStrings)
{
    struct Case {
        const char* what;
        std::string text;
        int maxDepth;
        // Zero-based index of the bracket that exceeds maxDepth, or nullopt when none does. In
        // "[[{}]]" with limit 2 the brace at index 2 opens level 3.
        std::optional<size_t> tooDeep;
    };
    // With unmatched closers, "]]]][[[" stays at level 0 through index 3, then reaches levels 1, 2
    // and 3 at indices 4, 5 and 6, so limit 2 reports 6.
    const Case cases[] = {
        {"flat", R"({"a": 1, "b": [1, 2]})", 2, std::nullopt},
        {"exactly at the limit", "[[{}]]", 3, std::nullopt},
        {"one past the limit", "[[{}]]", 2, 2},
        {"siblings do not add up", "[[], [], {}, []]", 2, std::nullopt},
        {"brackets inside a string", R"({"a": "[[[[{{{{"})", 1, std::nullopt},
        {"an escaped quote keeps the string open", R"({"a": "\"[[[[", "b": 1})", 1, std::nullopt},
        {"an escaped backslash ends before the quote", R"({"a": "\\", "b": [[1]]})", 2, 18},
        {"unmatched closers do not lower the count", "]]]][[[", 2, 6},
        {"a million deep", std::string(1000000, '['), JsonNesting::kMaxDepth, size_t(JsonNesting::kMaxDepth)},
        {"empty", "", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonNesting::FirstTooDeep(c.text, c.maxDepth), c.tooDeep) << c.what;
}

} // namespace
} // namespace bc
