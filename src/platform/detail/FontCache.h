#pragma once
#include "platform/ui/TextLayout.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace bc {

/// The game's typeface (DejaVu Sans, found through fontconfig) opened at the pixel sizes asked for.
/// Owns SDL_ttf's initialisation while it lives.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// True when a font file was found and SDL_ttf started.
    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] const std::filesystem::path& fontPath(FontStyle style = FontStyle::Normal) const
    {
        return style == FontStyle::Bold && !m_boldPath.empty() ? m_boldPath : m_regularPath;
    }
    /// The font at a pixel size (clamped to 1..512), or null (the failure is logged once).
    [[nodiscard]] _TTF_Font* Get(int pixelSize, FontStyle style = FontStyle::Normal);

    /// The file fontconfig matches for a family, checked to exist; empty when none.
    [[nodiscard]] static std::filesystem::path FindFontFile(const std::string& family, bool bold);

private:
    bool m_ok = false;
    bool m_reportedOpenError = false;
    std::filesystem::path m_regularPath, m_boldPath;
    std::map<std::pair<int, FontStyle>, _TTF_Font*> m_fonts;
};

} // namespace bc
