#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace bc {

/// Guards the JSON readers against input nested so deep that a recursive walk of it (printing,
/// copying, comparing) would overflow the stack. Runs before the parser, on the raw text.
class JsonNesting {
public:
    /// Deeper than this is refused: none of our files comes near it.
    static constexpr int kMaxDepth = 64;

    /// Byte offset of the first '[' or '{' (outside strings) that opens a level deeper than
    /// `maxDepth`, or nothing when the text stays within it. Malformed text is left to the parser.
    [[nodiscard]] static std::optional<size_t> FirstTooDeep(std::string_view text, int maxDepth = kMaxDepth);
};

} // namespace bc
