/*
 * Renders whole levels to PNG files and checks the results from outside: the picture's size, the
 * exit code when no output path is given, and the background colour each cohort's theme should
 * produce. The tests build their options with RenderOptions, and the theme test adds a callback
 * that sets the cohort on the engine. Rendering touches static configuration and theme state, so
 * the tests that draw reset it at the end.
 */
#include "tools/LevelRenderTool.h"
#include "core/CohortNames.h"
#include "core/RemoteConfigLoader.h"
#include "meta/ThemeContent.h"
#include "meta/ThemeManager.h"
#include "platform/detail/RenderDevice.h"
#include "support/TestScene.h"
#include "tools/ExitCode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace bc;

namespace {

/// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(24);
    // A file that is missing or shorter than 24 bytes fails here, before the header is looked at.
    if (!in.read(reinterpret_cast<char*>(head.data()), 24)) return {0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head.begin())) return {0, 0};
    // PNG stores numbers with the highest byte first: 00 00 02 68 is 2 x 256 + 104 = 616. The
    // casts come before the shifts so that a high top byte does not shift into the sign of an int.
    auto be = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be(16), be(20)};
}

// The seed is fixed so that repeated renders ask for the same level.
LevelRenderOptions RenderOptions(int level, const std::filesystem::path& out)
{
    LevelRenderOptions o;
    o.level = level;
    o.seed = 1;
    o.outPath = out;
    o.assetsDir = BALLCASCADE_ASSETS_DIR;
    return o;
}

} // namespace

TEST(LevelRenderTool, DrawsEveryStepOfTheLevel)
{
    const auto out = std::filesystem::temp_directory_path() / "ballcascade-level1.png";
    // Removes a picture left by an earlier run, which could otherwise pass the size check.
    std::filesystem::remove(out);
    ASSERT_EQ(RenderLevelToPng(RenderOptions(1, out)), 0);
    const auto [w, h] = PngSize(out);
    // Every step of level 1 is 39 units high, drawn at 28 pixels per unit with the margins.
    std::ifstream in(std::string(BALLCASCADE_ASSETS_DIR) + "/levels.json");
    // Read from the same assets the tool uses, so the expected height follows a change to the
    // level's step count.
    const int steps = nlohmann::json::parse(in)["regular"][0]["NbrStep"]["Max"].get<int>();
    EXPECT_EQ(w, 616u);
    // With 5 steps, for example, this is (195 + 17) x 28 = 5936 pixels.
    EXPECT_EQ(h, uint32_t(std::ceil((float(steps) * 39 + 3 + 14) * 28.0f)));
    std::filesystem::remove(out);
    RemoteConfigLoader::ResetStatics();
}

TEST(LevelRenderTool, NeedsAnOutputFile)
{
    EXPECT_EQ(RenderLevelToPng(RenderOptions(1, "")), int(ExitCode::Usage));
}

TEST(LevelRenderTool, DrawsEachLevelInItsTheme)
{
    const ThemeContentResult themes = LoadThemeContent(BALLCASCADE_ASSETS_DIR);
    ASSERT_TRUE(themes.content) << themes.error;
    struct Case {
        const char* cohort;
        int level;
        Color corner; // the picture's top-left corner, outside the level
    };
    // The remainder keeps the index in range, falling back to entry 0 when there is a single
    // zoning theme.
    const Color zoning =
        themes.content->zoning[1 % themes.content->zoning.size()]->BackgroundMaterial->GetColor();
    const Case cases[] = {
        {"", 1, themes.content->classic[1]->m_ColorBackground},
        {"", 2, themes.content->classic[2]->m_ColorBackground},
        // The zoning backdrop, shaded towards the sides.
        {CohortNames::ZoningTheme, 11, TowardsOpaqueBlack(zoning, 0.15f)},
    };
    for (const Case& c : cases) {
        const auto out = std::filesystem::temp_directory_path() / "ballcascade-themed-level.png";
        std::filesystem::remove(out);
        LevelRenderOptions options = RenderOptions(c.level, out);
        const std::string cohort = c.cohort;
        // The cohort is captured by value, so the callback owns its copy.
        options.addPublishingSdk = [cohort](Engine& engine) {
            DesktopSdkOptions sdk = test::HeadlessSdkOptions();
            sdk.cohort = cohort;
            test::AddSdk(engine, sdk);
        };
        ASSERT_EQ(RenderLevelToPng(options), 0) << c.level;
        SDL_Surface* png = IMG_Load(out.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        // Converting to a known format makes each pixel one 32-bit value, which the shifts below
        // rely on whatever format the PNG loaded as.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        // Pixel (5, 5). The pitch is a row's length in bytes, possibly with padding, so dividing
        // by 4 gives the step between rows in pixels.
        const uint32_t p = static_cast<const uint32_t*>(argb->pixels)[5 * (argb->pitch / 4) + 5];
        const SDL_Color want = ToSdlColor(c.corner);
        // Each channel may be off by up to 3 of 255, leaving room for rounding.
        EXPECT_NEAR(int((p >> 16) & 0xFF), want.r, 3) << c.cohort << " level " << c.level;
        EXPECT_NEAR(int((p >> 8) & 0xFF), want.g, 3) << c.cohort << " level " << c.level;
        EXPECT_NEAR(int(p & 0xFF), want.b, 3) << c.cohort << " level " << c.level;
        SDL_FreeSurface(argb);
        SDL_FreeSurface(png);
        std::filesystem::remove(out);
    }
    // Static state outlives this test, so it is cleared for later tests in the same process.
    RemoteConfigLoader::ResetStatics();
    ThemeManager::ResetStatics();
}
