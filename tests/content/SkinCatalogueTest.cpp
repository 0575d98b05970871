/*
 * Checks the shipped skins both as data and as drawn pixels, then feeds hand-written catalogues to
 * the parser and compares its errors. For the pixel check the items are split by type, each type
 * is drawn into one grid in a single frame, and square patches are cut back out and compared pair
 * by pair. Patches keep the order of the skins, so one index serves both lists. The trail check
 * reads skins.json directly instead of going through the parsed items.
 */
#include "support/RenderFixture.h"
#include "support/SkinFixture.h"

#include "content/SkinCatalogue.h"
#include "platform/render/ShapePicture.h"
#include "platform/render/ShapeRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

using namespace bc;
using namespace bc::test;

namespace {

std::vector<ItemPtr> OfType(const std::vector<ItemPtr>& items, ItemType type)
{
    std::vector<ItemPtr> out;
    for (const ItemPtr& item : items)
        if (item->ItemType == type) out.push_back(item);
    return out;
}

/// The colour the template gives the picture's tinted layers (the ball's body).
Color BodyColor(const ShapePicture& p)
{
    // The first tinted layer decides. A picture without one falls back to white.
    for (const ShapePicture::Layer& layer : p.layers())
        if (layer.tinted) return layer.color;
    return Color::White();
}

/// Draws each skin's picture as the game does, `pixels` wide (its unit box), on a grid, and returns
/// the patch of `patch` × `patch` pixels around each one, as RGB.
std::vector<std::vector<int>> RenderAtPlaySize(const std::vector<ItemPtr>& skins, float pixels, int patch)
{
    constexpr int kColumns = 5;
    // The 8 extra pixels leave a margin of 4 on each side of a patch, so neighbouring patches
    // share no pixels: a patch of 48 gets a cell of 56, a patch of 104 a cell of 112.
    const int cell = patch + 8;
    // Rounds up so that a part-filled last row still gets its space: 16 skins give (16 + 4) / 5 =
    // 4 rows, and 15 give 19 / 5 = 3.
    const int rows = int((skins.size() + kColumns - 1) / kColumns);
    RenderFixture f(kColumns * cell, rows * cell);
    f.camera->orthographicSize = float(rows * cell) / 2; // one world unit per pixel
    for (size_t i = 0; i < skins.size(); ++i) {
        GameObject& o = f.engine.CreateObject(skins[i]->ID);
        // The world origin is the middle of the grid and y grows upward, while pixel rows grow
        // downward, so y is counted down from the top edge. With cells of 56, column 0 lands at
        // -140 + 28 = -112, which is pixel column 28, the same centre that the read-back loop
        // computes as cx.
        const float x = -float(kColumns * cell) / 2 + float(cell) * (float(i % kColumns) + 0.5f);
        const float y = float(rows * cell) / 2 - float(cell) * (float(i / kColumns) + 0.5f);
        o.transform().SetPosition({x, y, 0});
        auto& s = o.AddComponent<ShapeRenderer>();
        s.kind = ShapeKind::Picture;
        s.size = {pixels, pixels};
        s.SetPicture(skins[i]->Icon.picture);
        // The colour is taken from the skin's own picture. One fixed colour for all skins would
        // hide a difference that lies only in the body colour.
        s.SetColor(BodyColor(*skins[i]->Icon.picture));
    }
    // One frame draws the whole grid, so it has to come after the last object is placed and before
    // the first pixel is read.
    f.Frame();
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < skins.size(); ++i) {
        const int cx = cell * int(i % kColumns) + cell / 2, cy = cell * int(i / kColumns) + cell / 2;
        std::vector<int> rgb;
        // The ranges are half open, so an even patch size gives exactly that many pixels: 48
        // around centre 28 covers 4 to 51.
        for (int y = cy - patch / 2; y < cy + patch / 2; ++y)
            for (int x = cx - patch / 2; x < cx + patch / 2; ++x) {
                const SDL_Color c = f.Pixel(x, y);
                // Alpha is left out, so a patch of 48 × 48 becomes 6912 numbers, three per pixel.
                rgb.insert(rgb.end(), {c.r, c.g, c.b});
            }
        out.push_back(std::move(rgb));
    }
    return out;
}

/// Mean difference per colour channel, 0..255.
double Difference(const std::vector<int>& a, const std::vector<int>& b)
{
    // Both patches must have the same length and must not be empty, since the loop and the
    // division go by the size of the first. A pixel that differs by 30 in one channel only counts
    // as 10 on average.
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / double(a.size());
}

// Compares each unordered pair once, by starting j after i; 16 skins make 120 comparisons. The
// check does not stop at a failure, so one run names every pair that is too alike. patches[i] must
// have been rendered from skins[i].
void ExpectPairwiseDifferent(const std::vector<ItemPtr>& skins, const std::vector<std::vector<int>>& patches,
                             double atLeast)
{
    for (size_t i = 0; i < skins.size(); ++i)
        for (size_t j = i + 1; j < skins.size(); ++j)
            EXPECT_GE(Difference(patches[i], patches[j]), atLeast) << skins[i]->ID << " and " << skins[j]->ID;
}

} // namespace

TEST(SkinCatalogue, TheShippedCatalogueHasManySkinsAndOneDefaultOfEachKind)
{
    const SkinCatalogueResult shipped = ShippedCatalogue();
    // Stops here on a load error, because the counts below would then only repeat that failure in
    // a less clear form.
    ASSERT_TRUE(shipped.error.empty()) << shipped.error;
    for (const auto& [type, least] :
         {std::pair{ItemType::Ball, size_t(16)}, std::pair{ItemType::Cup, size_t(10)}}) {
        const std::vector<ItemPtr> skins = OfType(shipped.items, type);
        EXPECT_GE(skins.size(), least) << ItemTypeName(type);
        int defaults = 0;
        // A set keeps the orders sorted, so its first and last elements are the lowest and the
        // highest.
        std::set<int> lockedOrders;
        for (const ItemPtr& item : skins) {
            defaults += item->UnlockedByDefault;
            EXPECT_TRUE(item->Prefab) << item->ID;
            EXPECT_TRUE(item->Icon.picture) << item->ID;
            EXPECT_FALSE(item->Name.empty()) << item->ID;
            if (!item->UnlockedByDefault) lockedOrders.insert(item->Order);
        }
        EXPECT_EQ(defaults, 1) << ItemTypeName(type);
        EXPECT_EQ(*lockedOrders.begin(), 0) << "the first locked skin costs the first price";
        // Together with the lowest order being 0, this rules out gaps. Orders 0, 1, 2 end at 3 - 1
        // = 2, while 0, 1, 3 also number three but end at 3 and fail.
        EXPECT_EQ(*lockedOrders.rbegin(), int(lockedOrders.size()) - 1) << "one price step after the other";
    }
}

TEST(SkinCatalogue, EverySkinLooksDifferentFromEveryOtherAtPlaySize)
{
    const SkinCatalogueResult shipped = ShippedCatalogue();
    ASSERT_TRUE(shipped.error.empty()) << shipped.error;
    // On a 540 × 960 screen a ball is 29 pixels wide and a cup 96. Two balls differing by 8 on
    // average over the patch differ by about 25 over the ball itself: a plain colour change.
    const std::vector<ItemPtr> balls = OfType(shipped.items, ItemType::Ball);
    ExpectPairwiseDifferent(balls, RenderAtPlaySize(balls, 29, 48), 8.0);
    const std::vector<ItemPtr> cups = OfType(shipped.items, ItemType::Cup);
    // A cup nearly fills its patch, 96 of 104 pixels, so little of the mean is shared background:
    // 8 over the patch is about 9.4 over the cup's own box.
    ExpectPairwiseDifferent(cups, RenderAtPlaySize(cups, 96, 104), 8.0);
}

TEST(SkinCatalogue, EveryBallSkinLeavesATrailOfItsOwnColour)
{
    std::ifstream in(std::filesystem::path(BALLCASCADE_ASSETS_DIR) / "skins.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<std::string> trails;
    int balls = 0;
    for (const auto& item : doc.at("items"))
        if (item.at("ItemType") == "Ball") {
            ++balls;
            // Trails are compared as the text written in the file. A repeated one adds nothing to
            // the set, which then stays smaller than the number of balls. A ball with no trail
            // makes at() throw, which fails the test.
            trails.insert(item.at("Look").at("trail").get<std::string>());
        }
    EXPECT_EQ(int(trails.size()), balls);
}

TEST(SkinCatalogue, ABrokenCatalogueIsRefusedWithTheFieldAndTheReason)
{
    // This ball and the cup below are the smallest valid catalogue, one default of each type. They
    // take indices 0 and 1, which is why an added item is reported as items[2].
    const std::string ball =
        R"({"ID": "B", "ItemType": "Ball", "UnlockedByDefault": true, "Name": "b", "Order": 0,
                                 "Look": {"pattern": "plain", "colors": ["#FFD23F"], "trail": "#FFFFFF"}})";
    const std::string cup =
        R"({"ID": "C", "ItemType": "Cup", "UnlockedByDefault": true, "Name": "c", "Order": 0,
                                "Look": {"pattern": "plain", "colors": ["#9C6A12", "#F4B43A"]}})";
    // The comma before the extra item is added only when there is one, since a trailing comma is
    // not valid JSON.
    auto catalogue = [&](const std::string& extra) {
        return R"({"items": [)" + ball + "," + cup + (extra.empty() ? "" : "," + extra) + "]}";
    };
    struct Case {
        std::string text;
        const char* error;
    };
    // Some texts break more than one rule, and the expected error then also fixes which is
    // reported first: the item of type Hat has an empty Look too, but its type is what gets named.
    const Case cases[] = {
        {catalogue(""), ""},
        {R"({"items": [)" + cup + "]}", "items: no Ball item is UnlockedByDefault"},
        {R"({"items": [)" + ball + "]}", "items: no Cup item is UnlockedByDefault"},
        {catalogue(ball), "items[2].ID: \"B\" is already the ID of items[0]"},
        {catalogue(R"({"ID": "X", "ItemType": "Hat", "Name": "x", "Order": 0, "Look": {}})"),
         "items[2].ItemType: must be \"Ball\" or \"Cup\""},
        {catalogue(R"({"ID": "X", "ItemType": "Ball", "Name": "x", "Order": -1,
                      "Look": {"pattern": "plain", "colors": ["#FFFFFF"], "trail": "#FFFFFF"}})"),
         "items[2].Order: must be a whole number from 0 to 1000"},
        {catalogue(R"({"ID": "X", "ItemType": "Ball", "Name": "x", "Order": 0,
                      "Look": {"pattern": "spiral", "colors": ["#FFFFFF"], "trail": "#FFFFFF"}})"),
         "items[2].Look.pattern: no ball pattern is called \"spiral\""},
        {catalogue(R"({"ID": "X", "ItemType": "Ball", "Name": "x", "Order": 0,
                      "Look": {"pattern": "planet", "colors": ["#FFFFFF", "#000000"], "trail": "#FFFFFF"}})"),
         "items[2].Look.colors: the pattern \"planet\" needs 3 colours"},
        {catalogue(R"({"ID": "X", "ItemType": "Cup", "Name": "x", "Order": 0,
                      "Look": {"pattern": "dots", "colors": ["#FFFFFF", "red", "#000000"]}})"),
         "items[2].Look.colors[1]: must be a colour"},
        {catalogue(R"({"ID": "X", "ItemType": "Ball", "Name": "x", "Order": 0,
                      "Look": {"pattern": "plain", "colors": ["#FFFFFF"]}})"),
         "items[2].Look: missing field \"trail\""},
        {catalogue(R"({"ID": "X", "ItemType": "Cup", "Name": "x", "Order": 0,
                      "Look": {"pattern": "plain", "colors": ["#FFFFFF", "#000000"], "glow": "#FFFFFF"}})"),
         "items[2].Look.glow: unknown field"},
        {catalogue(R"({"ID": "X", "ItemType": "Cup", "Name": "x", "Order": 2,
                      "Look": {"pattern": "plain", "colors": ["#FFFFFF", "#000000"]}},
                     {"ID": "Y", "ItemType": "Cup", "Name": "y", "Order": 2,
                      "Look": {"pattern": "plain", "colors": ["#FFFFFF", "#000000"]}})"),
         "items[3].Order: items[2] is locked at the same Order, so they would share a price"},
        {catalogue(R"({"ID": "", "ItemType": "Cup", "Name": "x", "Order": 2, "Look": {}})"),
         "items[2].ID: must be a text that is not empty"},
        {R"({"items": [)" + ball + "," + cup + R"(], "extra": 1})", "(file).extra: unknown field"},
        {"{\"items\": [", "(file): not valid JSON"},
        {"{\"items\": 1e400}", "(file): not valid JSON"}, // no double holds it
    };
    for (const Case& c : cases) {
        const SkinCatalogueResult r = ParseSkinCatalogue(c.text, "skins.json");
        // An empty expected error marks the text that must be accepted, with both of its items
        // returned.
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(r.error.empty()) << r.error;
            EXPECT_EQ(r.items.size(), 2u);
            continue;
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The message must open with the file name, field and reason, and may go on with
        // more detail.
        EXPECT_EQ(r.error.rfind("skins.json: " + std::string(c.error), 0), 0u) << r.error;
        // One bad item refuses the whole catalogue: the valid ball and cup before it are not
        // returned either.
        EXPECT_TRUE(r.items.empty());
    }
}
