/*
 * Splits a UTF-8 string with inline sprite tags into words, spaces, line breaks and sprites, ready
 * to be laid out in lines. ParseRichText drives the work: it decodes characters with
 * NextCodepoint, asks CanBreakBetween where a run of letters may be cut, and labels each finished
 * word with its direction through WordStrength. The break rules rest on ScriptOf, a range table
 * that SameShapingScript and ScriptCode complement for code that works script by script. The
 * functions share no state, and malformed input is kept as text rather than reported.
 */
#include "platform/detail/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace bc {

// Needs i < s.size(). It moves i forward by at least one byte, even on malformed input, so loops
// over a string always end. Malformed sequences come back as U+FFFD. For the bytes C3 A9, the lead
// byte gives 3, and 3 << 6 combined with 0x29 gives U+00E9.
uint32_t NextCodepoint(std::string_view s, size_t& i)
{
    // char may be signed; without the cast, bytes from 0x80 up could turn negative and fail the
    // comparisons.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    }
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A continuation byte with no lead, or a byte that cannot start a sequence, is skipped on
        // its own.
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence without consuming it: in E2 82 41 the
            // first two bytes become one U+FFFD and 'A' is still read next. A sequence cut off by
            // the end of the string leaves i at the end.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Works by whole ranges, so it is also true for the Arabic-Indic digits at U+0660; WordStrength
// excludes digits for that reason.
bool IsRightToLeftCodepoint(uint32_t cp)
{
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF);
}

namespace {

bool IsStrongLeftToRight(uint32_t cp)
{
    // In ASCII only letters are strong. Digits are left to WordStrength, which gives them less
    // weight.
    if (cp < 0x80) return std::isalpha(static_cast<int>(cp)) != 0;
    if (IsRightToLeftCodepoint(cp)) return false;
    // General punctuation, symbols and combining marks are neutral; nearly all other letters run
    // left to right.
    if ((cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x0300 && cp <= 0x036F) ||
        (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0x1F000 && cp <= 0x1FAFF) || cp == 0xA0 ||
        (cp >= 0xA1 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7)
        return false;
    return true;
}

bool IsDigit(uint32_t cp)
{
    return (cp >= '0' && cp <= '9') || (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9);
}

// Takes RRGGBB or RRGGBBAA with an optional '#', and leaves `out` untouched when it fails.
// "#FF000080" splits into the colour FF0000 and an alpha of 128/255, about 0.5.
bool ParseHexColor(std::string_view v, Color& out)
{
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    uint32_t value = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end pointer must be
    // checked too; otherwise "12G456" would pass as 0x12.
    if (ec != std::errc() || p != v.data() + v.size()) return false;
    if (v.size() == 6)
        out = Color::Hex(value);
    else
        out = Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
    return true;
}

// Removes one pair of matching quotes; a quote on one side only stays part of the value.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Parses the inside of `<sprite ...>` (after "sprite"). False when it is not a well-formed tag.
bool ParseSpriteTag(std::string_view body, RichToken& tok)
{
    // Starts from a blank token. When the function returns false the token may be partly filled,
    // so the caller must not use it.
    tok = RichToken{};
    tok.kind = RichToken::Kind::Sprite;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < body.size() && (body[i] == ' ' || body[i] == '\t'))
            ++i;
    };
    // Leaves i just after the value. A quoted value may contain spaces, while a bare one ends at
    // the first space or tab.
    auto readValue = [&]() -> std::string_view {
        skipSpaces();
        const size_t start = i;
        if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
            const char q = body[i++];
            while (i < body.size() && body[i] != q)
                ++i;
            if (i < body.size()) ++i;
        } else {
            while (i < body.size() && body[i] != ' ' && body[i] != '\t')
                ++i;
        }
        return Unquote(body.substr(start, i - start));
    };
    skipSpaces();
    if (i < body.size() && body[i] == '=') { // <sprite="coin" ...>
        ++i;
        tok.spriteName = std::string(readValue());
    }
    for (;;) {
        skipSpaces();
        if (i >= body.size()) break;
        const size_t keyStart = i;
        while (i < body.size() && body[i] != '=' && body[i] != ' ')
            ++i;
        const std::string_view key = body.substr(keyStart, i - keyStart);
        // Every attribute needs '=' directly after its key. This also keeps a longer name such as
        // <sprites> from passing as a sprite tag, since the leftover "s" has no '='.
        if (i >= body.size() || body[i] != '=') return false;
        ++i;
        const std::string_view value = readValue();
        if (key == "name") {
            tok.spriteName = std::string(value);
        } else if (key == "index") {
            int idx = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), idx);
            // The whole value must be a number: "3a" makes the tag malformed instead of selecting
            // sprite 3.
            if (ec != std::errc() || p != value.data() + value.size()) return false;
            tok.spriteIndex = idx;
        } else if (key == "color") {
            if (!ParseHexColor(value, tok.spriteColor)) return false;
        } // other attributes (tint...) change nothing here
    }
    return true;
}

} // namespace

// The first strong character decides, and digits count only if none is found. "(abc" is left to
// right, "12" followed by a Hebrew letter is right to left, "123" is left to right, and "..." is
// neutral.
TextStrength WordStrength(std::string_view word)
{
    bool digits = false;
    for (size_t i = 0; i < word.size();) {
        const uint32_t cp = NextCodepoint(word, i);
        if (IsRightToLeftCodepoint(cp) && !IsDigit(cp)) return TextStrength::RightToLeft;
        if (IsStrongLeftToRight(cp)) return TextStrength::LeftToRight;
        digits = digits || IsDigit(cp);
    }
    return digits ? TextStrength::LeftToRight : TextStrength::Neutral;
}

// Goes by ranges, and the order of the tests matters. The first ones give only an upper bound and
// rely on the earlier ones having returned: U+0416 fails < 0x400, then meets < 0x530 and is
// Cyrillic.
Script ScriptOf(uint32_t cp)
{
    using S = Script;
    if (cp < 0x80) return std::isalpha(static_cast<int>(cp)) ? S::Latin : S::Common;
    if (cp < 0xC0) return cp == 0xAA || cp == 0xBA ? S::Latin : S::Common;
    // The multiplication and division signs sit in the middle of the accented Latin letters.
    if (cp < 0x2B0) return cp == 0xD7 || cp == 0xF7 ? S::Common : S::Latin;
    if (cp < 0x300) return S::Common; // spacing modifier letters
    // Combining marks take the script of the character they follow.
    if (cp < 0x370) return S::Inherited;
    if (cp < 0x400) return S::Greek;
    if (cp < 0x530) return S::Cyrillic;
    if (cp < 0x590) return S::Armenian;
    if (cp < 0x600) return S::Hebrew;
    if (cp < 0x700) // the comma, semicolon, question mark and tatweel are shared with other scripts
        return cp == 0x060C || cp == 0x061B || cp == 0x061F || cp == 0x0640 ? S::Common : S::Arabic;
    if (cp < 0x750) return S::Syriac;
    if (cp < 0x780) return S::Arabic;
    if (cp < 0x7C0) return S::Thaana;
    // From here on most tests carry both bounds, because there are gaps between the listed ranges.
    // A code point in a gap, such as U+0905, falls through to Other.
    if (cp >= 0x8A0 && cp < 0x900) return S::Arabic;
    if (cp >= 0xE00 && cp < 0xE80) return cp == 0x0E3F ? S::Common : S::Thai; // the baht sign is shared
    if (cp >= 0xE80 && cp < 0xF00) return S::Lao;
    if (cp >= 0x10A0 && cp < 0x1100) return S::Georgian;
    if (cp >= 0x1100 && cp < 0x1200) return S::Hangul;
    if ((cp >= 0x1AB0 && cp < 0x1B00) || (cp >= 0x1DC0 && cp < 0x1E00)) return S::Inherited;
    if (cp >= 0x1E00 && cp < 0x1F00) return S::Latin;
    if (cp >= 0x1F00 && cp < 0x2000) return S::Greek;
    if (cp >= 0x2000 && cp < 0x2C00) {
        // The zero-width joiners and the combining marks for symbols belong to their neighbours,
        // unlike the punctuation around them.
        if (cp == 0x200C || cp == 0x200D || (cp >= 0x20D0 && cp < 0x2100)) return S::Inherited;
        return S::Common;
    }
    if (cp >= 0x2C60 && cp < 0x2C80) return S::Latin;
    if (cp >= 0x2D00 && cp < 0x2D30) return S::Georgian;
    if (cp >= 0x2DE0 && cp < 0x2E00) return S::Cyrillic;
    if (cp >= 0x2E80 && cp < 0x2FE0) return S::Han; // radicals
    if (cp >= 0x3000 && cp < 0x3040) {
        // The iteration mark, the ideographic zero and the numerals in this block are used as Han
        // characters, while its punctuation is shared.
        if (cp == 0x3005 || cp == 0x3007 || (cp >= 0x3021 && cp <= 0x3029) || (cp >= 0x3038 && cp <= 0x303B))
            return S::Han;
        if (cp >= 0x302A && cp <= 0x302D) return S::Inherited;
        return S::Common;
    }
    if (cp >= 0x3040 && cp < 0x30A0) {
        if (cp == 0x3099 || cp == 0x309A) return S::Inherited;
        return cp == 0x309B || cp == 0x309C ? S::Common : S::Hiragana;
    }
    // The middle dot and the long-vowel mark are shared by both kana, so they are not tied to
    // Katakana.
    if (cp >= 0x30A0 && cp < 0x3100)
        return cp == 0x30A0 || cp == 0x30FB || cp == 0x30FC ? S::Common : S::Katakana;
    if (cp >= 0x3100 && cp < 0x3130) return S::Bopomofo;
    if (cp >= 0x3130 && cp < 0x3190) return S::Hangul;
    if (cp >= 0x31A0 && cp < 0x31C0) return S::Bopomofo;
    if (cp >= 0x31F0 && cp < 0x3200) return S::Katakana;
    if (cp >= 0x3200 && cp < 0x3400) return S::Common; // enclosed and compatibility forms
    if (cp >= 0x3400 && cp < 0x4DC0) return S::Han;
    if (cp >= 0x4DC0 && cp < 0x4E00) return S::Common;
    if (cp >= 0x4E00 && cp < 0xA000) return S::Han;
    if (cp >= 0xA640 && cp < 0xA6A0) return S::Cyrillic;
    if (cp >= 0xA720 && cp < 0xA800) return S::Latin;
    if ((cp >= 0xA960 && cp < 0xA980) || (cp >= 0xAC00 && cp < 0xD800)) return S::Hangul;
    if (cp >= 0xF900 && cp < 0xFB00) return S::Han;
    if (cp >= 0xFB00 && cp < 0xFB07) return S::Latin;
    if (cp >= 0xFB13 && cp < 0xFB18) return S::Armenian;
    if (cp >= 0xFB1D && cp < 0xFB50) return S::Hebrew;
    if (cp >= 0xFB50 && cp < 0xFE00) return S::Arabic;
    if ((cp >= 0xFE00 && cp < 0xFE10) || (cp >= 0xFE20 && cp < 0xFE30)) return S::Inherited;
    if (cp >= 0xFE70 && cp < 0xFEFF) return S::Arabic;
    if (cp >= 0xFF00 && cp < 0xFFF0) {
        if ((cp >= 0xFF21 && cp <= 0xFF3A) || (cp >= 0xFF41 && cp <= 0xFF5A)) return S::Latin;
        // U+FF70 is the halfwidth long-vowel mark, left as Common like its full-size form U+30FC.
        if (cp >= 0xFF66 && cp <= 0xFF9D && cp != 0xFF70) return S::Katakana;
        if (cp >= 0xFFA0 && cp <= 0xFFDC) return S::Hangul;
        return S::Common;
    }
    if (cp >= 0x20000 && cp < 0x40000) return S::Han;
    if (cp >= 0xE0100 && cp < 0xE01F0) return S::Inherited;
    if (cp >= 0x1F000 && cp < 0x20000) return S::Common; // emoji and other symbols
    // This range contains U+FE20..U+FE2F, which the Inherited test above has already returned;
    // moved ahead of that test, it would claim those combining marks.
    if (cp >= 0xFE10 && cp < 0xFE70) return S::Common;
    return S::Other;
}

// Returns the four-letter ISO 15924 code as a string literal, so the caller has nothing to free.
const char* ScriptCode(Script script)
{
    switch (script) {
    case Script::Common:
        return "Zyyy";
    case Script::Inherited:
        return "Zinh";
    case Script::Latin:
        return "Latn";
    case Script::Greek:
        return "Grek";
    case Script::Cyrillic:
        return "Cyrl";
    case Script::Armenian:
        return "Armn";
    case Script::Hebrew:
        return "Hebr";
    case Script::Arabic:
        return "Arab";
    case Script::Syriac:
        return "Syrc";
    case Script::Thaana:
        return "Thaa";
    case Script::Thai:
        return "Thai";
    case Script::Lao:
        return "Laoo";
    case Script::Georgian:
        return "Geor";
    case Script::Hangul:
        return "Hang";
    case Script::Hiragana:
        return "Hira";
    case Script::Katakana:
        return "Kana";
    case Script::Han:
        return "Hani";
    case Script::Bopomofo:
        return "Bopo";
    case Script::Other:
        return "Zzzz";
    }
    return "Zzzz";
}

namespace {
bool IsCjk(Script s)
{
    return s == Script::Han || s == Script::Hiragana || s == Script::Katakana || s == Script::Hangul ||
           s == Script::Bopomofo;
}

// Characters that a line break goes around in Chinese and Japanese (Korean breaks at its spaces).
bool BreaksAround(uint32_t cp)
{
    // The extra ranges bring in punctuation that ScriptOf calls Common, such as the ideographic
    // comma U+3001 and the fullwidth '!' U+FF01.
    const Script s = ScriptOf(cp);
    return s == Script::Han || s == Script::Hiragana || s == Script::Katakana || s == Script::Bopomofo ||
           (cp >= 0x3000 && cp < 0x3040) || (cp >= 0xFE30 && cp < 0xFE50) || (cp >= 0xFF00 && cp < 0xFFA0);
}

// Closing marks, small kana and the like, which must not start a line.
constexpr uint32_t kNoLineStart[] = {
    '!',    ')',    ',',    '.',    ':',    ';',    '?',    ']',    '}',    '%',    0x2019, 0x201D, 0x2025,
    0x2026, 0x2030, 0x203C, 0x2047, 0x2048, 0x2049, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D, 0x300F,
    0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F, 0x303B, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049,
    0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x309B, 0x309C, 0x309D, 0x309E, 0x30A0, 0x30A1,
    0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC,
    0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60,
    0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF70, 0xFF9E, 0xFF9F,
};
// Opening marks, which must not end one.
constexpr uint32_t kNoLineEnd[] = {
    '(',    '[',    '{',    0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010,
    0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
};

bool NoLineStart(uint32_t cp)
{
    // An Inherited character is drawn on the one before it, so a break there would separate a mark
    // from its base.
    if (ScriptOf(cp) == Script::Inherited || (cp >= 0x31F0 && cp < 0x3200)) return true; // small kana
    return std::find(std::begin(kNoLineStart), std::end(kNoLineStart), cp) != std::end(kNoLineStart);
}
bool NoLineEnd(uint32_t cp)
{
    return std::find(std::begin(kNoLineEnd), std::end(kNoLineEnd), cp) != std::end(kNoLineEnd);
}
} // namespace

// Han, kana, Hangul and Bopomofo count as one script, so mixed Japanese text is not cut at each
// change. Common and Inherited get no special treatment: Latin against Common is false.
bool SameShapingScript(Script a, Script b)
{
    return a == b || (IsCjk(a) && IsCjk(b));
}

// One side must be Chinese or Japanese, so "ab" is never cut, while a Latin letter next to a Han
// one can be. Two Han characters may be parted, but not a Han character and a following U+3002,
// nor an opening U+300C and what follows it. Breaks at spaces are handled by ParseRichText.
bool CanBreakBetween(uint32_t before, uint32_t after)
{
    if (!BreaksAround(before) && !BreaksAround(after)) return false;
    return !NoLineStart(after) && !NoLineEnd(before);
}

// "Hi 日本。" gives the word "Hi", a space, "日" and "本。", the last two with breakBefore set. Pieces
// that touch without a place to break, such as a word followed directly by a sprite, are separate
// tokens with breakBefore false.
std::vector<RichToken> ParseRichText(std::string_view text)
{
    std::vector<RichToken> out;
    std::string word;
    bool wordBreaksBefore = false; // of the word being read
    bool breakNext = false;        // a line may break before the next piece
    uint32_t last = 0;             // the word's last character
    // With no word pending it changes nothing, so a break allowed by an earlier space survives.
    // Otherwise it resets breakNext, which is why callers set that flag after calling it, not
    // before.
    auto flushWord = [&] {
        if (word.empty()) return;
        RichToken t;
        t.kind = RichToken::Kind::Word;
        // Computed before the text is moved out of `word`.
        t.strength = WordStrength(word);
        t.breakBefore = wordBreaksBefore;
        t.text = std::move(word);
        out.push_back(std::move(t));
        word.clear();
        breakNext = false;
        last = 0;
    };
    auto addSpace = [&](char c) {
        flushWord();
        breakNext = true;
        // A run of spaces becomes one token that keeps its length: three spaces give a single
        // Space with three characters.
        if (!out.empty() && out.back().kind == RichToken::Kind::Space) {
            out.back().text += c;
            return;
        }
        RichToken t;
        t.kind = RichToken::Kind::Space;
        t.text = std::string(1, c);
        out.push_back(std::move(t));
    };
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            flushWord();
            RichToken t;
            t.kind = RichToken::Kind::LineBreak;
            out.push_back(std::move(t));
            // The next piece already starts a line, so it needs no further break before it.
            breakNext = false;
            ++i;
            continue;
        }
        // Dropped, so a CRLF pair gives one line break.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            addSpace(' ');
            ++i;
            continue;
        }
        if (c == '<' && text.substr(i, 7) == "<sprite") {
            const size_t close = text.find('>', i);
            RichToken tok;
            // A tag that is unclosed or malformed falls through, and its '<' is read as an
            // ordinary character. The 7 is the length of "<sprite".
            if (close != std::string_view::npos && ParseSpriteTag(text.substr(i + 7, close - i - 7), tok)) {
                flushWord();
                // Read after flushWord: while a word is pending, breakNext can still hold the
                // value from before that word, and would wrongly allow a break between the word
                // and the sprite.
                tok.breakBefore = breakNext;
                out.push_back(std::move(tok));
                breakNext = false;
                i = close + 1;
                continue;
            }
        }
        const size_t start = i;
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == 0x200B) { // zero-width space: a place to break, nothing to draw
            flushWord();
            breakNext = true;
            continue;
        }
        if (!word.empty() && CanBreakBetween(last, cp)) {
            flushWord();
            breakNext = true;
        }
        // Taken at the word's first character, since flushWord needs the state from where the word
        // began.
        if (word.empty()) wordBreaksBefore = breakNext;
        // Copies the original bytes rather than the decoded character, so malformed bytes stay in
        // the text as they were.
        word.append(text.substr(start, i - start));
        last = cp;
    }
    // Text that ends in a word has no separator after it to trigger the flush.
    flushWord();
    return out;
}

} // namespace bc
