// The settings themes of "ThemeData": what loads, and what a broken file is refused for.
#include "views/SettingsThemeData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/UIImage.h"
#include "views/MainSettingsColor.h"

#include <gtest/gtest.h>

using namespace bc;

// Neighbours are compared with a strict "less than", so two themes of the same name fail as well
// as a wrong order. With a single theme the loop has nothing to compare.
TEST(SettingsThemeData, TheShippedFolderLoadsItsThemesInNameOrder)
{
    Engine engine; // its resource folder is the game's assets
    const SettingsThemesResult r = LoadSettingsThemes(Resources::LoadAll(kSettingsThemeFolder));
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.themes.empty());
    for (size_t i = 1; i < r.themes.size(); ++i)
        EXPECT_LT(r.themes[i - 1]->name, r.themes[i]->name);
}

TEST(SettingsThemeData, ABrokenThemeIsRefusedNamingItsFileAndField)
{
    // The accepted case pins two rules: the name is the file's name without folder and extension,
    // and a colour without "a" gets an alpha of 1, as the main colour does here.
    const SettingsThemesResult good = ParseSettingsTheme(
        R"({"m_MainColor": {"r": 1, "g": 0.5, "b": 0}, "m_SecondaryColor": {"r": 0, "g": 0, "b": 1, "a": 0.5}})",
        "ThemeData/Warm.json");
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.themes.front()->name, "Warm");
    EXPECT_EQ(good.themes.front()->m_MainColor, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(good.themes.front()->m_SecondaryColor, (Color{0, 0, 1, 0.5f}));

    struct Case {
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and each message reads file, field, reason. Text that isn't JSON
    // has no field to name, so "(file)" stands in its place.
    const Case cases[] = {
        {"{", "Bad.json: (file): not valid JSON"},
        {R"({"m_MainColor": {"r": 1, "g": 1, "b": 1}})", "Bad.json: m_SecondaryColor: missing"},
        {R"({"m_MainColor": {"r": 2, "g": 1, "b": 1}, "m_SecondaryColor": {"r": 0, "g": 0, "b": 0}})",
         "Bad.json: m_MainColor: channel \"r\" must be a number from 0 to 1"},
        {R"({"m_MainColor": {"r": 1, "g": 1}, "m_SecondaryColor": {"r": 0, "g": 0, "b": 0}})",
         "Bad.json: m_MainColor: channel \"b\" is missing"},
        {R"({"m_MainColor": "#FFFFFF", "m_SecondaryColor": {"r": 0, "g": 0, "b": 0}})",
         "Bad.json: m_MainColor: must be a colour"},
        {R"({"m_MainColor": {"r": 1, "g": 1, "b": 1, "x": 1}, "m_SecondaryColor": {"r": 0, "g": 0, "b": 0}})",
         "Bad.json: m_MainColor: \"x\" is not a colour channel"},
        {R"({"m_MainColour": {}})", "Bad.json: m_MainColour: is not a field of a settings theme"},
    };
    for (const Case& c : cases) {
        const SettingsThemesResult r = ParseSettingsTheme(c.text, "Bad.json");
        EXPECT_TRUE(r.themes.empty()) << c.text;
        // rfind from position 0 can only match at the very start, so this is a prefix test: the
        // message may go on with further detail after the expected part.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

// No theme at all (none shipped, or no module): the colour components leave the template's colour.
TEST(SettingsThemeData, WithoutAThemeTheColourStaysTheTemplates)
{
    // The round without a theme still adds the module, with an empty list. The image is given a
    // colour different from the theme's, so the final colour tells whether the component changed
    // it.
    for (const bool withTheme : {false, true}) {
        Engine engine;
        std::vector<std::shared_ptr<const SettingsThemeData>> themes;
        if (withTheme)
            themes.push_back(
                std::make_shared<SettingsThemeData>(SettingsThemeData{"T", Color::Hex(0x123456), {}}));
        engine.AddModule<SettingsThemeModule>(themes);
        GameObject& o = engine.CreateObject("Panel");
        engine.Build([&] {
            o.AddComponent<UIImage>().SetColor(Color::Hex(0xABCDEF));
            o.AddComponent<MainSettingsColor>();
        });
        const MainSettingsColor& colour = *o.GetComponent<MainSettingsColor>();
        // The component keeps a null theme when the list is empty, and the image's colour is then
        // left alone.
        EXPECT_EQ(colour.m_ThemeData != nullptr, withTheme);
        EXPECT_EQ(o.GetComponent<UIImage>()->color(),
                  withTheme ? Color::Hex(0x123456) : Color::Hex(0xABCDEF));
    }
}
