#include "tools/LevelRenderTool.h"
#include "core/RemoteConfigLoader.h"
#include "tools/ExitCode.h"

#include <gtest/gtest.h>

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
    if (!in.read(reinterpret_cast<char*>(head.data()), 24)) return {0, 0};
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, head.begin())) return {0, 0};
    auto be = [&](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 |
               head[at + 3];
    };
    return {be(16), be(20)};
}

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
    std::filesystem::remove(out);
    ASSERT_EQ(RenderLevelToPng(RenderOptions(1, out)), 0);
    const auto [w, h] = PngSize(out);
    // Level 1 has two steps of 39 units, drawn at 28 pixels per unit with the margins.
    EXPECT_EQ(w, 616u);
    EXPECT_EQ(h, uint32_t(std::ceil((2 * 39 + 3 + 14) * 28.0f)));
    std::filesystem::remove(out);
    RemoteConfigLoader::ResetStatics();
}

TEST(LevelRenderTool, NeedsAnOutputFile)
{
    EXPECT_EQ(RenderLevelToPng(RenderOptions(1, "")), int(ExitCode::Usage));
}
