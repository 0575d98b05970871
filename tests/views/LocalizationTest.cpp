/*
 * Covers the way from a device language to the text on a label, and the reading of the
 * translations file. The device's language and region become a code, the code selects a dictionary
 * of the pool, and a Translator writes the text for its key into the label beside it. English is
 * the fallback at each step, so the file reader insists on it and on every language having the
 * same keys. Most scenes use a small pool built in code; one test loads the real file.
 */
#include "views/Localization.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceFactsModule.h"
#include "platform/ui/UIText.h"
#include "views/LocalizationModule.h"
#include "views/Translator.h"

#include <gtest/gtest.h>

#include <memory>

namespace bc {
namespace {

TEST(LocalizationTest, SystemLanguageToCode)
{
    struct Case {
        const char* language;
        const char* regionOrScript;
        const char* code;
    };
    // Case does not matter and an unknown language gives English. The second value counts for
    // Chinese alone: TW, HK, MO and Hant lead to the traditional script, while anything else, even
    // nothing, leads to the simplified one. iw and in are the old codes for Hebrew and Indonesian,
    // which some devices still report.
    const Case cases[] = {
        {"sv", "SE", "EN"},    {"en", "US", "EN"},      {"", "", "EN"},          {"fr", "CA", "FR"},
        {"FR", "", "FR"},      {"de", "AT", "DE"},      {"es", "MX", "ES"},      {"it", "", "IT"},
        {"pt", "BR", "PT"},    {"ru", "", "RU"},        {"ja", "JP", "JA"},      {"ko", "KR", "KO"},
        {"ar", "EG", "AR"},    {"th", "", "TH"},        {"he", "IL", "HE"},      {"iw", "IL", "HE"},
        {"id", "", "ID"},      {"in", "ID", "ID"},      {"zh", "", "ZH-CN"},     {"zh", "CN", "ZH-CN"},
        {"zh", "SG", "ZH-CN"}, {"zh", "Hans", "ZH-CN"}, {"zh", "TW", "ZH-TW"},   {"zh", "HK", "ZH-TW"},
        {"zh", "MO", "ZH-TW"}, {"zh", "Hant", "ZH-TW"}, {"zh", "hant", "ZH-TW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << "_" << c.regionOrScript);
        EXPECT_EQ(Localization::CodeForSystemLanguage(c.language, c.regionOrScript), c.code);
    }
}

// With frenchIncluded false the French texts stay in the pool, but the language may not be
// selected. The result is const, so a scene cannot change the texts it reads.
std::shared_ptr<const LocalizationPool> SmallPool(bool frenchIncluded = true)
{
    auto pool = std::make_shared<LocalizationPool>();
    pool->localizationDictionaries = {
        {"EN", true, true, {{"Generic.Level", "Level"}, {"Generic.You", "You"}}},
        {"FR", true, frenchIncluded, {{"Generic.Level", "Niveau"}, {"Generic.You", "Vous"}}},
        {"HE", true, true, {{"Generic.Level", "שלב"}, {"Generic.You", "את/ה"}}},
    };
    return pool;
}

/// An engine whose device speaks `systemLanguage`, with a Localization on the given pool.
struct LocalizedScene {
    explicit LocalizedScene(std::string systemLanguage, std::shared_ptr<const LocalizationPool> pool,
                            std::string forced = {})
    {
        // Both modules have to be in place before Build, as the Localization created there takes
        // its language from the device facts, the pool and the forced code.
        DeviceFacts facts;
        facts.systemLanguage = std::move(systemLanguage);
        engine.AddModule<DeviceFactsModule>(std::move(facts));
        engine.AddModule<LocalizationModule>(std::move(pool), std::move(forced));
        engine.Build(
            [&] { localization = &engine.CreateObject("Localization").AddComponent<Localization>(); });
    }
    Engine engine;
    // Points into the engine above, so it is good just as long as this scene is.
    Localization* localization = nullptr;
};

TEST(LocalizationTest, ChoosesTheDeviceLanguageOrEnglish)
{
    // Set up before the scenes, so that warnings given while they are built count as well.
    LogCapture log;
    // The temporary scene lives until the comparison is done and is gone before the next one is
    // built, so two of them do not compete for the one static instance.
    EXPECT_EQ(LocalizedScene("fr", SmallPool()).localization->Language(), "FR");
    EXPECT_EQ(LocalizedScene("sv", SmallPool()).localization->Language(), "EN");
    // The command line wins over the device.
    EXPECT_EQ(LocalizedScene("fr", SmallPool(), "HE").localization->Language(), "HE");

    // French exists but may not be chosen: English through the selection, yet asking for French
    // by code still reads it.
    LocalizedScene excluded("fr", SmallPool(false));
    EXPECT_EQ(excluded.localization->Language(), "EN");
    EXPECT_EQ(excluded.localization->GetTranslation("Generic.Level"), "Level");
    EXPECT_EQ(excluded.localization->GetTranslation("Generic.Level", "FR"), "Niveau");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(LocalizationTest, MissingKeysAndLanguages)
{
    LocalizedScene scene("fr", SmallPool());
    Localization& l = *scene.localization;
    LogCapture log;
    // A known language without the key gives an empty text, not the key and not the English text.
    EXPECT_EQ(l.GetTranslation("Generic.Nothing"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Key Generic.Nothing NOT founded"));
    // An unknown language asked for by code reads English instead, for this call.
    EXPECT_EQ(l.GetTranslation("Generic.Level", "XX"), "Level");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language XX not founded switch to English"));
    // Both fail here: the language falls back first, so the second warning names EN and not XX.
    EXPECT_EQ(l.GetTranslation("Generic.Nothing", "XX"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Key Generic.Nothing not founded for language EN"));

    // A language that cannot be found moves every text to English, not only the ones a Translator
    // asks for by code: the screen never ends up in two languages.
    l.SetLanguage("XX");
    EXPECT_EQ(l.Language(), "EN");
    EXPECT_EQ(l.GetTranslation("Generic.Level"), "Level");
    EXPECT_EQ(l.GetTranslation("Generic.Level", l.Language()), "Level");
}

TEST(LocalizationTest, WithoutPoolOrEnglishTextsAreEmpty)
{
    LogCapture log;
    {
        // Kept in a block of its own so that this Localization is gone before the next scene makes
        // another.
        LocalizedScene none("fr", nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "NO LOCALIZATION POOL FOUND"));
        EXPECT_EQ(none.localization->GetTranslation("Generic.Level"), "");
    }

    auto frenchOnly = std::make_shared<LocalizationPool>();
    // French is present but not included, so the French device may not have it, and there is no
    // English to turn to. The text stays empty although the pool holds the key.
    frenchOnly->localizationDictionaries = {{"FR", true, false, {{"Generic.Level", "Niveau"}}}};
    LocalizedScene noEnglish("fr", frenchOnly);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ENGLISH NOT FOUND IN THE LOCALIZATION POOL"));
    EXPECT_EQ(noEnglish.localization->GetTranslation("Generic.Level"), "");
}

// Localization outlives its scene, while each load builds the scene's own copy again. The first
// one has to win, or a language chosen earlier would be lost with it.
TEST(LocalizationTest, OneInstanceSurvivesSceneLoads)
{
    LocalizedScene scene("fr", SmallPool());
    scene.engine.RegisterScene("game_01", [](Engine& e) {
        e.CreateObject("Localization").AddComponent<Localization>(); // the copy of a reload
    });
    scene.engine.LoadSceneImmediate("game_01");
    // The copies are counted after a frame has run, not straight after the load.
    scene.engine.Frame(1.0f / 60);
    EXPECT_EQ(Localization::instance.Get(), scene.localization);
    EXPECT_EQ(scene.engine.FindObjectsOfType<Localization>().size(), 1u);
}

TEST(LocalizationTest, TranslatorFillsItsTextAndTurnsHebrewRightToLeft)
{
    LocalizedScene scene("he", SmallPool());
    UIText* text = nullptr;
    UIText* untouched = nullptr;
    Translator* translator = nullptr;
    // The alignment and the key are set inside the build, before the first frame, by the end of
    // which the label must be translated.
    scene.engine.Build([&] {
        GameObject& o = scene.engine.CreateObject("Label");
        text = &o.AddComponent<UIText>();
        text->SetAlignment(TextAlignment::MiddleLeft);
        translator = &o.AddComponent<Translator>();
        translator->key = "Generic.Level";
        GameObject& noKey = scene.engine.CreateObject("Number");
        untouched = &noKey.AddComponent<UIText>();
        untouched->SetText("42");
        noKey.AddComponent<Translator>();
    });
    scene.engine.Frame(1.0f / 60);
    EXPECT_EQ(text->text(), "שלב");
    // Right-to-left text is mirrored: what was aligned left in the template now starts from the
    // right.
    EXPECT_EQ(text->alignment(), TextAlignment::MiddleRight);
    EXPECT_TRUE(text->isRightToLeftText());
    EXPECT_EQ(untouched->text(), "42"); // no key: the template's text stays

    scene.localization->SetLanguage("FR");
    // The same label is translated a second time to show that the mirroring is undone: left again,
    // and not right because it was right before.
    translator->Translate();
    EXPECT_EQ(text->text(), "Niveau");
    EXPECT_EQ(text->alignment(), TextAlignment::MiddleLeft);
    EXPECT_FALSE(text->isRightToLeftText());

    // Centred texts keep their alignment either way.
    text->SetAlignment(TextAlignment::MiddleCenter);
    translator->Translate("HE");
    EXPECT_EQ(text->alignment(), TextAlignment::MiddleCenter);
}

TEST(LocalizationPoolTest, RefusesBrokenFiles)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error names the file, the place and the rule, with list positions counted from 0, so
    // languages[1] is the second language. English must be there and included, and the other
    // languages must have exactly its keys: a missing B and an additional C are both refused.
    // Fields that are not known are errors too, so a misspelt "text" is not silently skipped.
    const Case cases[] = {
        {"[", "t.json: (file): not valid JSON"},
        {R"({"languages": 1e400})", "t.json: (file): not valid JSON"}, // no double holds it
        {"[]", "t.json: (file): must be a JSON object"},
        {R"({"languages": []})", "t.json: languages: must be a list of languages"},
        {R"({"langs": []})", "t.json: langs: is not a field of the translations"},
        {R"({"languages": [{"language": "FR", "texts": {"A": "a"}}]})",
         "t.json: languages: must include \"EN\""},
        {R"({"languages": [{"language": "EN", "isIncluded": false, "texts": {"A": "a"}}]})",
         "t.json: languages: must include \"EN\""},
        {R"({"languages": [{"language": "EN", "texts": {"A": "a"}}, {"language": "EN", "texts": {"A": "b"}}]})",
         "t.json: languages[1].language: \"EN\" is listed twice"},
        {R"({"languages": [{"language": "EN", "texts": {"A": "a", "B": "b"}}, {"language": "FR", "texts": {"A": "x"}}]})",
         "t.json: languages[1].texts: \"B\" is missing (EN has it)"},
        {R"({"languages": [{"language": "EN", "texts": {"A": "a"}}, {"language": "FR", "texts": {"A": "x", "C": "c"}}]})",
         "t.json: languages[1].texts: \"C\" is not a key of EN"},
        {R"({"languages": [{"language": "EN", "texts": {"A": ""}}]})",
         "t.json: languages[0].texts.\"A\": must be a text that is not empty"},
        {R"({"languages": [{"language": "EN", "texts": {"A": 3}}]})",
         "t.json: languages[0].texts.\"A\": must be a text that is not empty"},
        {R"({"languages": [{"language": "EN", "isIncluded": "yes", "texts": {"A": "a"}}]})",
         "t.json: languages[0].isIncluded: must be true or false"},
        {R"({"languages": [{"language": "", "texts": {"A": "a"}}]})",
         "t.json: languages[0].language: must be"},
        {R"({"languages": [{"language": "EN", "text": {"A": "a"}}]})",
         "t.json: languages[0].text: is not a field of a language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LocalizationPoolResult r = ParseLocalizationPool(c.text, "t.json");
        EXPECT_EQ(r.pool, nullptr);
        // rfind with position 0 matches at the very start or not at all, so the table may give
        // just the beginning of a message, as it does for the empty language.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
    // French lists its keys in another order than English, which is allowed: the sets are
    // compared, not the sequence. Leaving out isIncluded is allowed as well and counts as
    // included.
    const LocalizationPoolResult ok = ParseLocalizationPool(
        R"({"languages": [{"language": "EN", "texts": {"B": "b", "A": "a"}}, {"language": "FR", "texts": {"A": "x", "B": "y"}}]})",
        "t.json");
    // The pool is read next, so a null one has to end the test, showing the parser's message.
    ASSERT_NE(ok.pool, nullptr) << ok.error;
    // File order is kept: the first language's keys are the editor's list.
    EXPECT_EQ(ok.pool->localizationDictionaries[0].dictionaries[0].key, "B");
}

TEST(LocalizationPoolTest, ShippedTranslationsLoad)
{
    // Puts the real file through the same rules, so a key forgotten in one language fails here and
    // not on a player's screen.
    const LocalizationPoolResult r =
        LoadLocalizationPool(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "translations.json");
    ASSERT_NE(r.pool, nullptr) << r.error;
    // A folder exists as a path but cannot be read as a file, and it gets a message of its own.
    EXPECT_EQ(LoadLocalizationPool(BALLCASCADE_ASSETS_DIR).error,
              std::string(BALLCASCADE_ASSETS_DIR) + ": is a folder, not a translations file");
}

} // namespace
} // namespace bc
