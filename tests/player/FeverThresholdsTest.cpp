/*
 * Checks that fever thresholds are accepted from JSON only when the fields are integers in range
 * and both activation thresholds lie above m_SeuilApparition. Load is run on the shipped file,
 * Parse on texts held in the test, and SetUpGameEngine on a copied assets folder with one bad
 * file. A refusal comes back as an empty optional with a message in the error argument, and at
 * start-up as an exit code.
 */
#include "player/FeverThresholds.h"

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "platform/render/Display.h"
#include "support/SdkTestSupport.h"
#include "tools/ExitCode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bc {
namespace {

TEST(FeverThresholds, TheShippedOnesLoadAndLetTheGaugeFill)
{
    std::string error;
    const auto t =
        FeverThresholds::Load(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "fever_ending.json", error);
    ASSERT_TRUE(t.has_value()) << error;
    EXPECT_GT(t->m_SeuilApparition, 0);
    EXPECT_EQ(t->Check(), "");
}

TEST(FeverThresholds, AGaugeThatCouldNotFillOrAFaultyFieldIsRefusedByName)
{
    struct Case {
        const char* text;
        const char* error; ///< after "fever.json: "
    };
    // The third text breaks two rules at once, since 0 is out of range and also not above 0. The
    // range message is the one expected, so ranges must be checked before order.
    const Case cases[] = {
        {R"({"m_SeuilApparition": 50, "m_FirstSeuilActivate": 50, "m_SeuilActivate": 150})",
         R"(field "m_FirstSeuilActivate" (50) must be above "m_SeuilApparition" (50))"},
        {R"({"m_SeuilApparition": 50, "m_FirstSeuilActivate": 100, "m_SeuilActivate": 20})",
         R"(field "m_SeuilActivate" (20) must be above "m_SeuilApparition" (50))"},
        {R"({"m_SeuilApparition": 0, "m_FirstSeuilActivate": 0, "m_SeuilActivate": 0})",
         R"(field "m_SeuilApparition" must be between 1 and 100000)"},
        {R"({"m_SeuilApparition": 50, "m_FirstSeuilActivate": 100, "m_SeuilActivate": 100001})",
         R"(field "m_SeuilActivate" must be between 1 and 100000)"},
        {R"({"m_SeuilApparition": 50, "m_SeuilActivate": 150})",
         R"(field "m_FirstSeuilActivate" is missing)"},
        {R"({"m_SeuilApparition": 50.5, "m_FirstSeuilActivate": 90, "m_SeuilActivate": 150})",
         R"(field "m_SeuilApparition" must be an integer)"},
        {R"({"m_SeuilApparition": 5, "m_FirstSeuilActivate": 9, "m_SeuilActivate": 15, "m_Seuil": 1})",
         R"(unknown field "m_Seuil")"},
        {"[1, 2]", "the top level must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(FeverThresholds::Parse(c.text, "fever.json", error).has_value());
        EXPECT_EQ(error, std::string("fever.json: ") + c.error);
    }
    std::string error;
    // These are the accepted limits: 1 is the lowest value, 2 is just above it, and 100000 is the
    // highest, where 100001 was refused. The "about" field passes although "m_Seuil" was refused
    // as unknown.
    const auto ok = FeverThresholds::Parse(
        R"({"about": "", "m_SeuilApparition": 1, "m_FirstSeuilActivate": 2, "m_SeuilActivate": 100000})", "f",
        error);
    ASSERT_TRUE(ok.has_value()) << error;
    EXPECT_EQ(ok->m_SeuilApparition, 1);
    EXPECT_EQ(ok->m_FirstSeuilActivate, 2);
    EXPECT_EQ(ok->m_SeuilActivate, 100000);
}

TEST(FeverThresholds, TheGameRefusesToStartOnBrokenOnes)
{
    test::TempFile assets(".assets");
    std::filesystem::copy(BALLCASCADE_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    // Overwrites the copied file, leaving the rest of the assets as shipped. The temporary stream
    // closes at the end of the statement, so the text is written out before set-up reads it.
    std::ofstream(assets.Path() / "fever_ending.json")
        << R"({"m_SeuilApparition": 0, "m_FirstSeuilActivate": 0, "m_SeuilActivate": 0})";
    test::TempFile data(".data");
    std::filesystem::create_directories(data.Path());
    const std::unique_ptr<Display> display = Display::Create(DisplayOptions{.headless = true});
    ASSERT_NE(display, nullptr);
    AppOptions options;
    options.headless = true;
    options.assetsDir = assets.Path().string();
    Engine engine;
    EXPECT_EQ(SetUpGameEngine(engine, options, *display, data.Path()), int(ExitCode::BrokenContent));
    // With an error code passed in, a failed removal does not throw out of the test.
    std::error_code ec;
    std::filesystem::remove_all(assets.Path(), ec);
    std::filesystem::remove_all(data.Path(), ec);
}

} // namespace
} // namespace bc
