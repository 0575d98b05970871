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
    /// Word or Sprite: a line may break right before it although no space comes first (next to
    /// an ideograph, after a zero-width space). Pieces that touch without one stay on one line.
    bool breakBefore = false;
    /// Sprite: the tag's values.
    std::string spriteName;
    int spriteIndex = 0;
    Color spriteColor = Color::White();
};

/// Splits a text into words, runs of spaces, line breaks and sprite tags such as
/// `<sprite="coin" index=0 color=FFCC00 >` (name also as `name="coin"`; colour as RRGGBB,
/// #RRGGBB or RRGGBBAA). Anything else between angle brackets is kept as text. Chinese and
/// Japanese, written without spaces, are cut between ideographs (never before a closing mark or a
/// small kana, never after an opening one); a zero-width space (U+200B) cuts a word and is dropped.
[[nodiscard]] std::vector<RichToken> ParseRichText(std::string_view text);

/// Next code point of a UTF-8 string (advances i; malformed bytes read as U+FFFD).
[[nodiscard]] uint32_t NextCodepoint(std::string_view s, size_t& i);
/// Hebrew, Arabic and the other right-to-left scripts.
[[nodiscard]] bool IsRightToLeftCodepoint(uint32_t cp);
/// The direction of a word from its first strongly directional character; digits make it
/// left-to-right; only punctuation and symbols leave it neutral.
[[nodiscard]] TextStrength WordStrength(std::string_view word);

/// The writing systems a text run is shaped for.
enum class Script : uint8_t {
    Common,    ///< spaces, digits, punctuation, symbols: shared by every script
    Inherited, ///< combining marks: take the script of the letter they sit on
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Syriac,
    Thaana,
    Thai,
    Lao,
    Georgian,
    Hangul,
    Hiragana,
    Katakana,
    Han,
    Bopomofo,
    Other, ///< letters of a script not listed here
};
/// The script of a character (by Unicode block; close enough for the interface languages).
[[nodiscard]] Script ScriptOf(uint32_t cp);
/// The ISO 15924 code HarfBuzz knows the script by: "Latn", "Arab", "Thai", "Hani"...; "Zyyy"
/// for Common, "Zinh" for Inherited, "Zzzz" for Other.
[[nodiscard]] const char* ScriptCode(Script script);
/// Kana, Han and Hangul shape alike and share runs; other scripts only match themselves.
[[nodiscard]] bool SameShapingScript(Script a, Script b);
/// True when a line may break between two touching characters: next to an ideograph, kana or CJK
/// punctuation, but not before a closing mark, small kana or combining mark, nor after an opening one.
[[nodiscard]] bool CanBreakBetween(uint32_t before, uint32_t after);

} // namespace bc
