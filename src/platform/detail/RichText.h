#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The writing direction a piece of text asks for.
enum class TextStrength {
    Neutral, ///< spaces, punctuation, symbols: follow their neighbours
    LeftToRight,
    RightToLeft,
};

/// One piece of a rich text.
struct RichToken {
    enum class Kind { Word, Space, Sprite, LineBreak };
    Kind kind = Kind::Word;
    /// Word or Space: the UTF-8 text.
    std::string text;
    /// Word: its direction (numbers count as left-to-right).
    TextStrength strength = TextStrength::Neutral;
    /// Sprite: the tag's values.
    std::string spriteName;
    int spriteIndex = 0;
    Color spriteColor = Color::White();
};

/// Splits a text into words, runs of spaces, line breaks and sprite tags such as
/// `<sprite="coin" index=0 color=FFCC00 >` (name also as `name="coin"`; colour as RRGGBB,
/// #RRGGBB or RRGGBBAA). Anything else between angle brackets is kept as text.
[[nodiscard]] std::vector<RichToken> ParseRichText(std::string_view text);

/// Next code point of a UTF-8 string (advances i; malformed bytes read as U+FFFD).
[[nodiscard]] uint32_t NextCodepoint(std::string_view s, size_t& i);
/// Hebrew, Arabic and the other right-to-left scripts.
[[nodiscard]] bool IsRightToLeftCodepoint(uint32_t cp);
/// The direction of a word from its first strongly directional character; digits make it
/// left-to-right; only punctuation and symbols leave it neutral.
[[nodiscard]] TextStrength WordStrength(std::string_view word);
/// The four-letter script name of the first right-to-left character ("Hebr", "Arab"...), or "Zzzz".
[[nodiscard]] const char* RightToLeftScript(std::string_view text);

} // namespace bc
