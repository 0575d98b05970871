#pragma once
#include "platform/ui/TextLayout.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace bc {

/// The game's typefaces, found through fontconfig and opened at the pixel sizes asked for. A
/// character is drawn with the first face that has its glyph: DejaVu Sans (Latin, Greek, Cyrillic,
/// Hebrew, Arabic), WenQuanYi Micro Hei (Chinese, Japanese, Korean), Noto Sans Thai UI, Noto Sans
/// Arabic UI. Only DejaVu Sans is required; a missing other face is warned about once. Owns
/// SDL_ttf's initialisation while it lives.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// One typeface: its family and the files of its regular and bold weights.
    struct Face {
        std::string family;
        std::filesystem::path regular, bold;  ///< bold empty: emboldened from the regular file
        long regularIndex = 0, boldIndex = 0; ///< face numbers inside font collections (.ttc)
    };

    /// True when the main face was found and SDL_ttf started.
    [[nodiscard]] bool ok() const { return m_ok; }
    /// The faces found, in the order characters look for their glyph; the main face is 0.
    [[nodiscard]] const std::vector<Face>& faces() const { return m_faces; }

    /// A face at a pixel size (clamped to 1..512), or null (the failure is logged once). The font
    /// stays open until the next Trim().
    [[nodiscard]] _TTF_Font* Get(int pixelSize, FontStyle style = FontStyle::Normal, int face = 0);
    /// The first face that has a glyph for the character, or -1 when none has.
    [[nodiscard]] int FaceFor(uint32_t codepoint, int pixelSize, FontStyle style = FontStyle::Normal);
    [[nodiscard]] bool Provides(int face, uint32_t codepoint, int pixelSize,
                                FontStyle style = FontStyle::Normal);
    /// Closes every font once many sizes are open (camera zooms and best fit ask for many; reopening is
    /// cheap). Call it only while no font from Get() is in use.
    void Trim();

private:
    bool m_ok = false;
    bool m_reportedOpenError = false;
    std::vector<Face> m_faces;
    std::map<std::tuple<int, int, FontStyle>, _TTF_Font*> m_fonts; // (face, pixel size, style)
};

} // namespace bc
