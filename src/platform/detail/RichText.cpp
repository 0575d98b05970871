#include "platform/detail/RichText.h"

#include <cctype>
#include <charconv>

namespace bc {

uint32_t NextCodepoint(std::string_view s, size_t& i)
{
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
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsRightToLeftCodepoint(uint32_t cp)
{
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF);
}

namespace {

bool IsStrongLeftToRight(uint32_t cp)
{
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

bool ParseHexColor(std::string_view v, Color& out)
{
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    uint32_t value = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    if (ec != std::errc() || p != v.data() + v.size()) return false;
    if (v.size() == 6)
        out = Color::Hex(value);
    else
        out = Color::Hex(value >> 8, (value & 0xFF) / 255.0f);
    return true;
}

std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Parses the inside of `<sprite ...>` (after "sprite"). False when it is not a well-formed tag.
bool ParseSpriteTag(std::string_view body, RichToken& tok)
{
    tok = RichToken{};
    tok.kind = RichToken::Kind::Sprite;
    size_t i = 0;
    auto skipSpaces = [&] {
        while (i < body.size() && (body[i] == ' ' || body[i] == '\t'))
            ++i;
    };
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
        if (i >= body.size() || body[i] != '=') return false;
        ++i;
        const std::string_view value = readValue();
        if (key == "name") {
            tok.spriteName = std::string(value);
        } else if (key == "index") {
            int idx = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), idx);
            if (ec != std::errc() || p != value.data() + value.size()) return false;
            tok.spriteIndex = idx;
        } else if (key == "color") {
            if (!ParseHexColor(value, tok.spriteColor)) return false;
        } // other attributes (tint...) change nothing here
    }
    return true;
}

} // namespace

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

const char* RightToLeftScript(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp >= 0x0590 && cp <= 0x05FF) return "Hebr";
        if (cp >= 0xFB1D && cp <= 0xFB4F) return "Hebr";
        if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
            (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
            (cp >= 0xFE70 && cp <= 0xFEFF))
            return "Arab";
        if (cp >= 0x0700 && cp <= 0x074F) return "Syrc";
        if (cp >= 0x0780 && cp <= 0x07BF) return "Thaa";
    }
    return "Zzzz";
}

std::vector<RichToken> ParseRichText(std::string_view text)
{
    std::vector<RichToken> out;
    std::string word;
    auto flushWord = [&] {
        if (word.empty()) return;
        RichToken t;
        t.kind = RichToken::Kind::Word;
        t.strength = WordStrength(word);
        t.text = std::move(word);
        out.push_back(std::move(t));
        word.clear();
    };
    auto addSpace = [&](char c) {
        flushWord();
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
            ++i;
            continue;
        }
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
            if (close != std::string_view::npos && ParseSpriteTag(text.substr(i + 7, close - i - 7), tok)) {
                flushWord();
                out.push_back(std::move(tok));
                i = close + 1;
                continue;
            }
        }
        const size_t start = i;
        (void)NextCodepoint(text, i);
        word.append(text.substr(start, i - start));
    }
    flushWord();
    return out;
}

} // namespace bc
