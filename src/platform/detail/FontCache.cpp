#include "platform/detail/FontCache.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace bc {

namespace {
constexpr const char* kFamily = "DejaVu Sans";
constexpr const char* kRegularFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool IsFile(const std::filesystem::path& p)
{
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
} // namespace

namespace {
std::filesystem::path Match(FcConfig* config, const std::string& family, bool bold)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::filesystem::path path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int weight = 0;
        const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
        const bool hasFamily =
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // fontconfig always answers with something: only take the family we asked for.
        const bool sameFamily =
            hasFamily && std::strstr(reinterpret_cast<const char*>(matchedFamily), family.c_str());
        const bool weightOk = !bold || weight >= FC_WEIGHT_DEMIBOLD;
        if (hasFile && sameFamily && weightOk) path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return IsFile(path) ? path : std::filesystem::path{};
}

// A configuration of our own, destroyed after use: fontconfig's process-wide one is never freed.
class FontConfigScope {
public:
    FontConfigScope() : m_config(FcInitLoadConfigAndFonts()) {}
    ~FontConfigScope()
    {
        if (m_config) FcConfigDestroy(m_config);
    }
    FontConfigScope(const FontConfigScope&) = delete;
    FontConfigScope& operator=(const FontConfigScope&) = delete;
    [[nodiscard]] FcConfig* get() const { return m_config; }

private:
    FcConfig* m_config;
};
} // namespace

std::filesystem::path FontCache::FindFontFile(const std::string& family, bool bold)
{
    FontConfigScope config;
    if (!config.get()) return {};
    return Match(config.get(), family, bold);
}

FontCache::FontCache()
{
    {
        FontConfigScope config;
        if (config.get()) {
            m_regularPath = Match(config.get(), kFamily, false);
            m_boldPath = Match(config.get(), kFamily, true);
        }
    }
    if (m_regularPath.empty() && IsFile(kRegularFallback)) m_regularPath = kRegularFallback;
    if (m_boldPath.empty() && IsFile(kBoldFallback)) m_boldPath = kBoldFallback;
    if (m_regularPath.empty()) {
        Log::Error(std::string("No font for texts: \"") + kFamily + "\" is not known to fontconfig and " +
                   kRegularFallback + " is missing (install fonts-dejavu-core)");
        return;
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
        return;
    }
    m_ok = true;
}

FontCache::~FontCache()
{
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
    if (m_ok) TTF_Quit();
}

TTF_Font* FontCache::Get(int pixelSize, FontStyle style)
{
    if (!m_ok) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, style);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (m_fonts.size() >= 64) { // camera zooms can ask for many sizes; reopening is cheap
        for (auto& [k, f] : m_fonts)
            TTF_CloseFont(f);
        m_fonts.clear();
    }
    const bool realBold = style == FontStyle::Bold && !m_boldPath.empty();
    const std::filesystem::path& file = realBold ? m_boldPath : m_regularPath;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (!m_reportedOpenError)
            Log::Error("Could not open the font " + file.string() + ": " + TTF_GetError());
        m_reportedOpenError = true;
        return nullptr;
    }
    if (style == FontStyle::Bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

} // namespace bc
