/*
 * Finds the font files once, at construction, then opens them on demand and keeps each open font
 * under its face, pixel size and style. The constructor asks fontconfig for each family, falls
 * back to fixed paths, and starts SDL_ttf only once the main face is found. Get does the opening
 * for all lookups, so Provides and FaceFor also fill the cache. Fonts stay open until Trim or the
 * destructor closes them, which leaves earlier pointers from Get dangling.
 */
#include "platform/detail/FontCache.h"

#include "platform/core/Log.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace bc {

namespace {

// The faces in the order a character looks for its glyph, with the Debian package that brings each
// and where that package puts it, for machines whose fontconfig does not know the family.
struct FaceSpec {
    const char* family;
    const char* package;
    const char* regularFallback;
    const char* boldFallback; // null: the package has no bold weight
    const char* usedFor;
};
// The order is the lookup order, and the first face is the required one: the constructor gives up
// when it is missing.
constexpr FaceSpec kFaces[] = {
    {"DejaVu Sans", "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "texts"},
    {"WenQuanYi Micro Hei", "fonts-wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr,
     "Chinese, Japanese and Korean texts"},
    {"Noto Sans Thai UI", "fonts-noto-ui-core", "/usr/share/fonts/truetype/noto/NotoSansThaiUI-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansThaiUI-Bold.ttf", "Thai texts"},
    {"Noto Sans Arabic UI", "fonts-noto-ui-core",
     "/usr/share/fonts/truetype/noto/NotoSansArabicUI-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf", "Arabic texts"},
};
// Not a hard limit: Get goes on opening fonts beyond it, and only Trim compares against it.
constexpr size_t kMaxOpenFonts = 64;

bool IsFile(const std::filesystem::path& p)
{
    // With an error code the check does not throw; a path that cannot be examined simply counts as
    // no file.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

struct FontFile {
    std::filesystem::path path;
    long index = 0;
};

// Asks fontconfig for one family in one weight and returns an empty path unless the answer really
// is that family, in a fitting weight, and exists on disk.
FontFile Match(FcConfig* config, const std::string& family, bool bold)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FontFile found;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* matchedFamily = nullptr;
        int weight = 0, index = 0;
        FcBool embolden = FcFalse;
        // The strings read here belong to the match pattern, so the path is copied into `found`
        // before the pattern is destroyed.
        const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
        const bool hasFamily =
            FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        // fontconfig always answers with something: only take the family we asked for, and for bold
        // a real bold file, not the regular one it would embolden.
        const bool sameFamily =
            hasFamily && std::strstr(reinterpret_cast<const char*>(matchedFamily), family.c_str());
        // Semi-bold and heavier files count as bold. A regular request takes whatever weight came
        // back.
        const bool weightOk = !bold || (weight >= FC_WEIGHT_DEMIBOLD && !embolden);
        if (hasFile && sameFamily && weightOk) found = {reinterpret_cast<const char*>(file), index};
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    // fontconfig may still list a file that has since been removed; an empty result lets the
    // caller try its fallback path.
    return IsFile(found.path) ? found : FontFile{};
}

// A configuration of our own, destroyed after use: fontconfig's process-wide one is never freed.
class FontConfigScope {
public:
    // May be null when the configuration cannot be loaded; the constructor of FontCache then
    // relies on the fallback paths alone.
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

FontCache::FontCache()
{
    FontConfigScope config;
    for (const FaceSpec& face : kFaces) {
        FontFile regular, bold;
        if (config.get()) {
            regular = Match(config.get(), face.family, false);
            bold = Match(config.get(), face.family, true);
        }
        // Each weight falls back separately, and only if the file exists. A bold that is still
        // missing leaves an empty path, which Get takes as the sign to embolden the regular file.
        if (regular.path.empty() && IsFile(face.regularFallback)) regular = {face.regularFallback, 0};
        if (bold.path.empty() && face.boldFallback && IsFile(face.boldFallback))
            bold = {face.boldFallback, 0};
        if (regular.path.empty()) {
            const std::string message = std::string("No font for ") + face.usedFor + ": \"" + face.family +
                                        "\" is not known to fontconfig and " + face.regularFallback +
                                        " is missing (install " + face.package + ")";
            // Only the first face can find the list empty, since a later one is reached only after
            // the first was added.
            if (m_faces.empty()) {
                Log::Error(message);
                return; // without the main face there is nothing to draw with
            }
            Log::Warning(message);
            continue;
        }
        // Face numbers are positions in this list, not in kFaces: if the second face is missing,
        // the third one becomes number 1.
        m_faces.push_back({face.family, regular.path, bold.path, regular.index, bold.index});
    }
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
        return;
    }
    m_ok = true;
}

FontCache::~FontCache()
{
    // Fonts must be closed before TTF_Quit, which in turn runs only if TTF_Init succeeded.
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
    if (m_ok) TTF_Quit();
}

void FontCache::Trim()
{
    // Closes everything or nothing: with 63 open fonts nothing happens, with 64 all of them go and
    // are reopened when next asked for.
    if (m_fonts.size() < kMaxOpenFonts) return;
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
}

TTF_Font* FontCache::Get(int pixelSize, FontStyle style, int face)
{
    if (!m_ok || face < 0 || face >= int(m_faces.size())) return nullptr;
    // Clamped before the key is made, so that sizes 512 and 600 share one open font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_tuple(face, pixelSize, style);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    const Face& f = m_faces[size_t(face)];
    // The style is part of the key even without a bold file, because emboldening is a setting on
    // the open font and would otherwise change normal text as well.
    const bool realBold = style == FontStyle::Bold && !f.bold.empty();
    const std::filesystem::path& file = realBold ? f.bold : f.regular;
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, realBold ? f.boldIndex : f.regularIndex);
    if (!font) {
        // A failure is not cached: the next call tries the file again, but only the first failure
        // is logged, whichever font it concerns.
        if (!m_reportedOpenError)
            Log::Error("Could not open the font " + file.string() + ": " + TTF_GetError());
        m_reportedOpenError = true;
        return nullptr;
    }
    // Only for a bold made from the regular file; a real bold file would be thickened twice.
    if (style == FontStyle::Bold && !realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

bool FontCache::Provides(int face, uint32_t codepoint, int pixelSize, FontStyle style)
{
    TTF_Font* font = Get(pixelSize, style, face);
    // Asks the file that would really be drawn with, so a bold file may lack a glyph that the
    // regular one has. A font that cannot be opened provides nothing.
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

int FontCache::FaceFor(uint32_t codepoint, int pixelSize, FontStyle style)
{
    // Stops at the first match, so later faces are opened at this size only when the earlier ones
    // lack the character. The -1 for no match can go straight to Get, which answers null.
    for (int face = 0; face < int(m_faces.size()); ++face)
        if (Provides(face, codepoint, pixelSize, style)) return face;
    return -1;
}

} // namespace bc
