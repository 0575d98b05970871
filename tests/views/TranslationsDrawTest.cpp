// Every shipped text can be drawn and fits where the game shows it, in every language.
#include "platform/detail/RichText.h"
#include "platform/detail/TextRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "support/AppRun.h"
#include "views/Localization.h"
#include "views/LocalizationPool.h"
#include "views/Translator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace bc {
namespace {

// A failed load is recorded here with its reason, but EXPECT doesn't stop the test. The null pool
// is returned, and each caller asserts on it before use.
std::shared_ptr<const LocalizationPool> ShippedTranslations()
{
    const LocalizationPoolResult r =
        LoadLocalizationPool(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "translations.json");
    EXPECT_NE(r.pool, nullptr) << r.error;
    return r.pool;
}

// Pads to at least four hex digits and lets longer values grow: 0x41 gives U+0041, 0x1F600 gives
// U+1F600.
std::string Codepoint(uint32_t cp)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(cp));
    return hex;
}

/// The first character of a text that the face drawing it has no glyph for, with that face's name;
/// empty when every one is covered.
std::string FirstUncovered(TextRenderer& tr, const std::string& text, bool rightToLeft, FontStyle style)
{
    constexpr int kPixels = 32;
    // The layout decides which face draws each run of text, so the glyphs are looked up in those
    // faces, at the same size and style.
    const TextLayout layout = tr.MeasureLayout(text, kPixels, style, rightToLeft);
    for (const TextLayoutLine& line : layout.lines)
        for (const TextLayoutItem& item : line.items) {
            // A sprite is drawn as a picture and needs no glyph.
            if (item.isSprite) continue;
            for (size_t i = 0; i < item.text.size();) {
                // NextCodepoint moves i past the character it reads, so the bytes from "at" up to
                // i are that character, ready to be quoted in the message.
                const size_t at = i;
                const uint32_t cp = NextCodepoint(item.text, i);
                if (tr.fonts().Provides(item.face, cp, kPixels, style)) continue;
                // Tells two failures apart: another face has the glyph but wasn't chosen for this
                // run, or no loaded face has it at all.
                const bool noFace = tr.fonts().FaceFor(cp, kPixels, style) < 0;
                return Codepoint(cp) + " \"" + item.text.substr(at, i - at) + "\" has no glyph in " +
                       tr.fonts().faces()[size_t(item.face)].family +
                       (noFace ? " nor in any other face" : "");
            }
        }
    return {};
}

TEST(TranslationsDraw, EveryTextOfEveryLanguageHasItsGlyphsInTheFaceThatDrawsIt)
{
    const auto pool = ShippedTranslations();
    ASSERT_NE(pool, nullptr);
    TextRenderer tr;
    ASSERT_TRUE(tr.available());
    size_t checked = 0;
    for (const LocalizationDictionaries& language : pool->localizationDictionaries)
        for (const SerializableDictionnary& entry : language.dictionaries)
            for (const FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
                // Direction is decided per language, since it changes how the text is laid out.
                const std::string missing =
                    FirstUncovered(tr, entry.value, Localization::NeedRTLEditor(language.language), style);
                EXPECT_TRUE(missing.empty())
                    << language.language << " \"" << entry.key << "\""
                    << (style == FontStyle::Bold ? " (bold)" : "") << ": " << missing;
                ++checked;
            }
    // An empty pool would pass the loops without checking anything; the count rules that out.
    EXPECT_GT(checked, 0u);
}

/// Where an element is, by object names from its root.
std::string PathOf(const GameObject& o)
{
    // Climbs to the root first and adds names on the way back, giving for example
    // "Root/Panel/Label".
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

// Turns pixels back into the units the scene is written in: 270 pixels at scale 1.5 read as 180.
// Three significant digits are kept, so 1234 comes out as 1.23e+03.
std::string CanvasUnits(float pixels, float scale)
{
    std::ostringstream s;
    s.precision(3);
    s << pixels / scale;
    return s.str();
}

// The game scene built as the application builds it, with the shipped translations: every text that
// a Translator fills, hidden or shown, in every language, laid out in its element's rectangle as the
// canvas places it on the game's window. Measured at rest (canvas scale only): the pops and pulses that
// scale screens on and off do not change what fits.
TEST(TranslationsDraw, EveryTranslatedTextFitsItsElementInEveryLanguage)
{
    const auto pool = ShippedTranslations();
    ASSERT_NE(pool, nullptr);
    test::AppRun app;
    Engine engine;
    AppOptions options;
    options.language = "EN";
    // Ends the test if starting the application failed fatally; everything below needs the built
    // scene.
    ASSERT_NO_FATAL_FAILURE(app.Start(engine, options));
    Localization* localization = Localization::instance.Get();
    ASSERT_NE(localization, nullptr);
    Renderer& renderer = *engine.GetModule<Renderer>();
    TextRenderer& tr = renderer.text();
    ASSERT_TRUE(tr.available());
    // Inactive canvases are included, because hidden screens are measured too and their rectangles
    // have to be laid out before they are read.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>(true))
        canvas->LayoutEveryElement(renderer.ScreenSize());

    // The pointers are into the scene, which stays as it is for the whole test, so the elements
    // are gathered once and reused for each language.
    struct Element {
        Translator* translator;
        UIText* text;
        const UIRect* rect;
        std::string path;
    };
    std::vector<Element> elements;
    for (Translator* translator : engine.FindObjectsOfType<Translator>(true)) {
        if (translator->key.empty()) continue; // keeps the text its template wrote
        GameObject& o = translator->gameObject();
        Element e{translator, o.GetComponent<UIText>(), o.GetComponent<UIRect>(), PathOf(o)};
        // A misplaced Translator is reported and skipped, so one run lists them all instead of
        // stopping at the first.
        if (!e.text || !e.rect || !e.rect->canvas()) {
            ADD_FAILURE() << e.path << " translates \"" << translator->key
                          << "\" but is no text element on a canvas";
            continue;
        }
        elements.push_back(e);
    }
    ASSERT_FALSE(elements.empty()) << "no translated text found in the game scene";

    for (const LocalizationDictionaries& language : pool->localizationDictionaries) {
        const std::string& code = language.language;
        localization->SetLanguage(code);
        ASSERT_EQ(localization->Language(), code);
        for (const Element& e : elements) {
            // Translates each element explicitly after the language change, so that hidden ones
            // also hold the new text before being measured.
            e.translator->Translate();
            const std::string where = code + " \"" + e.translator->key + "\" in " + e.path;
            // An empty text would fit any box, so it is reported here as a failure of its own.
            if (e.text->text().empty()) {
                ADD_FAILURE() << where << ": no text";
                continue;
            }
            const float scale = e.rect->canvas()->scaleFactor();
            // The rectangle is in canvas units; the scale takes it to window pixels, the size at
            // which the text is really drawn.
            const UIText::Fit fit = e.text->MeasureFit(tr, e.rect->rect(), Affine2::Scale({scale, scale}));
            if (fit.fits) continue;
            const std::string box =
                CanvasUnits(fit.boxWidth, scale) + "x" + CanvasUnits(fit.boxHeight, scale);
            // A fitting size of zero or less means that not even one pixel would do, so there is
            // no number to print.
            const std::string needed = fit.fittingPixelSize > 0
                                           ? "size " + CanvasUnits(float(fit.fittingPixelSize), scale)
                                           : "a size below one pixel";
            const std::string laid = "laid out " + CanvasUnits(fit.layout.width, scale) + "x" +
                                     CanvasUnits(fit.layout.height, scale) + " at size " +
                                     CanvasUnits(float(fit.layout.pixelSize), scale);
            // The two messages point at different remedies: with best fit the text is already
            // shrunk as far as minSize allows, without it the fixed font size is too large for the
            // box.
            if (e.text->bestFit)
                ADD_FAILURE() << where << ": needs " << needed << " to fit its " << box
                              << " box, below its minSize " << e.text->minSize << " (" << laid << ")";
            else
                ADD_FAILURE() << where << ": spills out of its " << box << " box at its fontSize "
                              << e.text->fontSize() << " without best fit; it fits at " << needed << " ("
                              << laid << ")";
        }
    }
}

} // namespace
} // namespace bc
