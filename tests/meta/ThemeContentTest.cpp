// themes.json: what the loader refuses, and that the game's own palettes read well (walls, gates,
// blades and balls against each background; numbers against their gates).
#include "meta/ThemeContent.h"
#include "content/TemplateParts.h"
#include "content/Templates.h"
#include "content/TemplatesBall.h"
#include "gameplay/ObstacleVisual2D.h"
#include "gameplay/ObstacleVisual3D.h"
#include "support/TestScene.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace bc;
using json = nlohmann::json;

namespace {

// A complete theme that loads as it stands, so each test can change one field and know that this
// field caused the result. The bumper gradient is a list of time and colour pairs in rising time
// order, and DecorFondMaterial is the one colour here with alpha digits: 10 hex, or 16 out of 255.
json Theme(const std::string& name)
{
    return {{"name", name},
            {"m_ColorIndestructible", "#808080"},
            {"m_ColorBackground", "#102030"},
            {"m_ColorDecorLevel", "#E0E0F0"},
            {"m_ColorBumper", json::array({json::array({0, "#F7D046"}), json::array({1, "#F29A1F"})})},
            {"WallMaterial", "#E0E0F0"},
            {"DecorFondMaterial", "#FFFFFF10"},
            {"PinMaterial", "#101010"},
            {"SpinningBladeMaterial", "#FF6F91"},
            {"BackgroundMaterial", "#203040"}};
}

// Holds one theme per list, the fewest the loader accepts, so emptying a list is enough to make it
// refuse the document.
json Document()
{
    return {{"m_MatDecor1", "#E6EBF5"},
            {"m_MatDecor2", "#737580"},
            {"m_MatSolFinalBucket", "#D3DBEA"},
            {"m_ThemeList", json::array({Theme("a")})},
            {"m_zoningThemeList", json::array({Theme("z")})},
            {"m_ThemeBonusLevel", Theme("bonus")}};
}

/// WCAG relative luminance of an opaque colour.
float Luminance(Color c)
{
    // Undoes the sRGB curve before the weights are applied: dark values are divided, the rest go
    // through a power. Mid grey 0x80 is 0.502 and comes out near 0.216. Alpha plays no part, so a
    // translucent colour has to go through Over first.
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

/// WCAG contrast ratio, 1 (none) to 21.
float Contrast(Color a, Color b)
{
    const float la = Luminance(a), lb = Luminance(b);
    // Sorting the two luminances makes the argument order irrelevant. The 0.05 keeps the divisor
    // above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

/// `top` laid over opaque `under`.
Color Over(Color top, Color under)
{
    // Each channel moves from `under` towards `top` by the alpha of `top`: white at alpha 0.25
    // over black gives 0.25 grey. The result has alpha 1, so Contrast can take it.
    return {math::Lerp(under.r, top.r, top.a), math::Lerp(under.g, top.g, top.a),
            math::Lerp(under.b, top.b, top.a), 1};
}

} // namespace

TEST(ThemeContent, RefusesEmptyListsAndBadValuesNamingTheField)
{
    // One edit to a good document and the start of the message it must cause. The message gives
    // the file, then the path to the field with its list index, then the reason.
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* error; // "" when the document loads
    };
    const Case cases[] = {
        {"valid", [](json&) {}, ""},
        {"no classic theme", [](json& d) { d["m_ThemeList"] = json::array(); },
         "themes.json: m_ThemeList: must be a list of at least one theme"},
        {"no zoning theme", [](json& d) { d["m_zoningThemeList"] = json::array(); },
         "themes.json: m_zoningThemeList: must be a list of at least one theme"},
        {"no bonus theme", [](json& d) { d.erase("m_ThemeBonusLevel"); },
         "themes.json: m_ThemeBonusLevel: missing"},
        {"short colour", [](json& d) { d["m_ThemeList"][0]["WallMaterial"] = "#12345"; },
         "themes.json: m_ThemeList[0].WallMaterial: must be a colour"},
        {"not hex", [](json& d) { d["m_zoningThemeList"][0]["BackgroundMaterial"] = "#GG0000"; },
         "themes.json: m_zoningThemeList[0].BackgroundMaterial: must be a colour"},
        {"missing field", [](json& d) { d["m_ThemeBonusLevel"].erase("PinMaterial"); },
         "themes.json: m_ThemeBonusLevel.PinMaterial: missing"},
        {"unknown field", [](json& d) { d["m_ThemeList"][0]["Shine"] = "#FFFFFF"; },
         "themes.json: m_ThemeList[0].Shine: unknown field"},
        {"gradient going back",
         [](json& d) {
             // The second stop, at 0.2, lies before the first, at 0.5. The error names index 1,
             // the stop that goes back, and not the gradient as a whole.
             d["m_ThemeList"][0]["m_ColorBumper"] =
                 json::array({json::array({0.5, "#FFFFFF"}), json::array({0.2, "#000000"})});
         },
         "themes.json: m_ThemeList[0].m_ColorBumper[1]: times must not decrease"},
        {"unnamed", [](json& d) { d["m_ThemeList"][0]["name"] = ""; },
         "themes.json: m_ThemeList[0].name: must be a name"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so one case's damage does not carry over into the next.
        json d = Document();
        c.edit(d);
        const ThemeContentResult r = ParseThemeContent(d.dump(), "themes.json");
        // An empty expected error marks a document that must load; the refusal checks below are
        // skipped for it.
        if (*c.error == 0) {
            EXPECT_EQ(r.error, "") << c.what;
            ASSERT_TRUE(r.content) << c.what;
            continue;
        }
        EXPECT_FALSE(r.content) << c.what;
        // With a start position of 0, rfind can match only at the front, so this tests a prefix.
        // The loader may add detail after it without breaking the case.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << ": " << r.error;
    }
    // The first text breaks the JSON syntax, while the second is well formed but holds a number
    // out of range. Both must end in the same file-level error, with no exception leaving the
    // parser.
    for (const char* broken : {"{ not json", R"({"m_ThemeList": 1e400})"}) // no double holds 1e400
        EXPECT_NE(ParseThemeContent(broken, "themes.json").error.find("themes.json: (file): not valid JSON"),
                  std::string::npos)
            << broken;
}

TEST(ThemeContent, ReadsColoursWithAndWithoutAlphaIntoOwnMaterials)
{
    json d = Document();
    // A second theme is needed twice: index 1 shows that the list order is kept, and the last
    // check compares its wall material with that of the first theme.
    d["m_ThemeList"].push_back(Theme("b"));
    d["m_ThemeList"][1]["DecorFondMaterial"] = "#FF800040";
    const ThemeContentResult r = ParseThemeContent(d.dump(), "themes.json");
    ASSERT_TRUE(r.content) << r.error;
    const ThemeData& b = *r.content->classic[1];
    EXPECT_EQ(b.name, "b");
    // "#FF800040" is read in pairs as red, green, blue and alpha: 255, 128, 0 and 64, each divided
    // by 255.
    const Color fond = b.DecorFondMaterial->GetColor();
    EXPECT_FLOAT_EQ(fond.r, 1);
    EXPECT_FLOAT_EQ(fond.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(fond.b, 0);
    EXPECT_FLOAT_EQ(fond.a, 64 / 255.0f);
    EXPECT_FLOAT_EQ(b.BackgroundMaterial->GetColor().a, 1) << "no alpha: opaque";
    // Each theme has materials of its own: recolouring one theme's walls leaves the others.
    EXPECT_NE(b.WallMaterial, r.content->classic[0]->WallMaterial);
}

TEST(ThemeContent, TheGamesPalettesReadWell)
{
    // Reads the real asset folder, so a mistake in the game's own themes.json stops the test here
    // with the loader's message.
    const ThemeContentResult r = LoadThemeContent(BALLCASCADE_ASSETS_DIR);
    ASSERT_TRUE(r.content) << r.error;
    const ThemeContent& themes = *r.content;
    EXPECT_GE(themes.classic.size(), 10u);
    EXPECT_GE(themes.zoning.size(), 6u);

    // The gates' colours, from their templates: both looks, every number's colour.
    test::TestSceneOptions modules;
    modules.physics = true;
    test::TestScene scene(modules);
    std::vector<Color> gates;
    for (Template build : {Template(BuildMultiplicator), Template(BuildSubstractor)}) {
        GameObject& gate = scene.engine.Instantiation(build, {});
        const auto* flat = gate.GetComponentInChildren<ObstacleVisual2D>(true);
        const auto* jelly = gate.GetComponentInChildren<ObstacleVisual3D>(true);
        // Both looks go into the same colour list, because a gate may be seen in either. The
        // assertion also guards the pointers followed below.
        ASSERT_TRUE(flat && jelly);
        // Takes eleven samples, at 0, 0.1 and so on up to 1, so that blends between the gradient's
        // stops are checked as well as its ends.
        for (int i = 0; i <= 10; ++i)
            gates.push_back(flat->m_color.Evaluate(float(i) / 10));
        for (const auto& info : jelly->m_visualInfo)
            gates.push_back(info.Mat->GetColor());
        // What a number without a material of its own shows.
        for (const auto& renderer : jelly->m_jellyRenderer)
            gates.push_back(renderer->color());
    }
    // Neither colour here comes from a theme, so this runs once, outside the loops over the
    // themes.
    for (const Color gate : gates)
        EXPECT_GE(Contrast(TemplateParts::Palette::Text, gate), 3.0f) << "a gate's number on its gate";

    const Color ball = BallLook{}.skin;
    // The background must already be opaque, since Contrast ignores alpha; that is why each caller
    // flattens its layers with Over first.
    auto check = [&](const ThemeData& t, Color background, Color wall, Color blade) {
        EXPECT_GE(Contrast(wall, background), 4.5f) << t.name << ": walls";
        EXPECT_GE(Contrast(ball, background), 4.5f) << t.name << ": balls";
        EXPECT_GE(Contrast(blade, background), 2.5f) << t.name << ": blades";
        // Starts at the highest ratio Contrast can give, so the first gate colour sets the real
        // value. Keeping only the minimum gives one failure per theme, however many gate colours
        // are too faint.
        float weakest = 21;
        for (const Color gate : gates)
            weakest = std::min(weakest, Contrast(gate, background));
        EXPECT_GE(weakest, 1.5f) << t.name << ": gates";
    };
    // The classic path shows the camera's colour under the course band, walls in the decor colour.
    for (const auto& t : themes.classic)
        check(*t, Over(TemplateParts::Palette::Decor, t->m_ColorBackground), t->m_ColorDecorLevel,
              TemplateParts::Palette::Blade);
    // The zoning and bonus paths show the background material under the theme's decor.
    for (const auto& t : themes.zoning)
        check(*t, Over(t->DecorFondMaterial->GetColor(), t->BackgroundMaterial->GetColor()),
              t->WallMaterial->GetColor(), t->SpinningBladeMaterial->GetColor());
    // The bonus theme is a single entry and not a list, but its layers are combined just as for
    // the zoning themes.
    const ThemeData& bonus = *themes.bonus;
    check(bonus, Over(bonus.DecorFondMaterial->GetColor(), bonus.BackgroundMaterial->GetColor()),
          bonus.WallMaterial->GetColor(), bonus.SpinningBladeMaterial->GetColor());
}
