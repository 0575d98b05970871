/*
 * Checks which cup model a bucket carries, depending on whether the shop is enabled and which cup
 * is equipped. The equipped cup is stored before the scene is built, then changed through the shop
 * while the bucket is alive, so both the first load and the reload are covered.
 */
#include "support/PlayFixture.h"
#include "support/SkinFixture.h"

#include "content/TemplatesBuckets.h"
#include "player/BallBucket.h"

#include <gtest/gtest.h>

#include <string>

using namespace bc;
using namespace bc::test;

namespace {

/// The cup skins the bucket holds now (its skin parent's children still alive).
std::vector<std::string> CupsShown(const BallBucket& bucket)
{
    std::vector<std::string> out;
    // A replaced cup can still be listed as a child after it has been marked destroyed, so such
    // children are left out.
    for (const GameObject* child : bucket.m_modeContent->children())
        if (!child->IsDestroyed()) out.push_back(child->name);
    return out;
}

} // namespace

TEST(CupSkin, EveryBucketShowsTheEquippedCupWithTheShopOnAndTheDefaultOtherwise)
{
    struct Case {
        bool enabled;
        const char* shown;
    };
    for (const Case c : {Case{false, "Cup_Default"}, Case{true, "Cup_1"}}) {
        SCOPED_TRACE(c.enabled ? "shop on" : "shop off");
        PlayFixtureOptions o;
        o.shopItems = SmallCatalogue();
        o.drawerShop.Enabled = c.enabled;
        o.storedStrings.emplace_back("Equiped_Cup", "Cup_1");
        PlayFixture f(o);
        BallBucket& bucket = *f.engine.Instantiation(BuildBallBucket, {0, -5, 0}).GetComponent<BallBucket>();
        bucket.Init(3, 3);
        // Comparing the whole list also proves that there is exactly one cup, with no second one
        // left beside it.
        EXPECT_EQ(CupsShown(bucket), std::vector<std::string>{c.shown});
        EXPECT_EQ(bucket.m_cacheSkin->name, c.shown);
        EXPECT_EQ(bucket.m_cacheSkin->transform().localPosition(), Vec3{}) << "at the holder's origin";
        EXPECT_EQ(bucket.m_cacheSkin->transform().lossyScale(), (Vec3{3, 3, 3})) << "sized with the cup";

        // Every change of an equipped skin reloads it: a new cup with the shop on, the default without.
        f.shop->SelectItem(*f.shop->GetItem("Cup_2"));
        f.Frames(1);
        // With the shop off, selecting an item must still leave a single default cup, not the
        // selected one.
        EXPECT_EQ(CupsShown(bucket), std::vector<std::string>{c.enabled ? "Cup_2" : "Cup_Default"});
    }
}
