/*
 * Checks that the pooled balls wear the equipped shop skin, by reading the colour of their meshes.
 * The pool is filled while the fixture is built, so stored strings and extra catalogue items go
 * into the options first. Selecting another ball skin later rebuilds the free members, while balls
 * in play live on as stale members and are replaced once they return. Pool counters and member
 * pointers show which balls were kept and which were made anew.
 */
#include "support/PlayFixture.h"
#include "support/SkinFixture.h"

#include "gameplay/Ball.h"
#include "platform/render/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace bc;
using bc::test::PlayFixture;
using bc::test::PlayFixtureOptions;

namespace {

// Each source of a look has its own colour: kOwn the manager's template, kYellow Ball_Default,
// kRed Ball_0 and kGreen Ball_1.
const Color kOwn = Color::Hex(0x8040C0), kYellow = Color::Hex(0xFFD23F), kRed = Color::Hex(0xE03030),
            kGreen = Color::Hex(0x30C050);

PlayFixtureOptions WithShop(bool enabled, int max = 6)
{
    PlayFixtureOptions o;
    o.nbBallMax = max;
    BallLook own;
    own.skin = kOwn;
    o.ballTemplate = BallTemplate(own);
    o.shopItems = test::SmallCatalogue();
    o.drawerShop.Enabled = enabled;
    return o;
}

// The tolerance is below one 8-bit colour step (1/255, about 0.004), so neighbouring hex colours
// still differ; alpha is not compared.
bool SameColor(Color a, Color b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

Color ColorOf(const Ball& b)
{
    return b._mesh.Get()->color();
}

/// The free members, as the pool holds them now.
std::vector<Ball*> FreeMembers(PlayFixture& f)
{
    std::vector<Ball*> out;
    // A slot may hold an empty reference or a ball already destroyed; both are left out, so the
    // result can be shorter than the slot list.
    for (const Ref<Ball>& slot : *f.balls->m_Pool->GetItems().at(PoolObjectState::ReadyToEnable))
        if (Ball* b = slot.Get(); b && !b->gameObject().IsDestroyed()) out.push_back(b);
    return out;
}

} // namespace

TEST(BallSkin, ThePoolIsBuiltFromTheEquippedSkinOnlyWithTheShopOn)
{
    struct Case {
        bool enabled;
        const char* stored; // "Equiped_Ball" left by an earlier run, or none
        Color expected;
        const char* storedAfter;
        const char* what;
    };
    const Case cases[] = {
        {false, "Ball_0", kOwn, "Ball_0", "shop off: the manager's own template, whatever is stored"},
        {true, nullptr, kYellow, "Ball_Default", "shop on, fresh install: the default skin, now stored"},
        {true, "Ball_0", kRed, "Ball_0", "shop on: the stored skin"},
        {true, "Ball_Gone", kYellow, "Ball_Default",
         "a stored skin no longer in the catalogue: the default, stored"},
        {true, "Cup_1", kYellow, "Ball_Default", "a stored ID of the other category: the default, stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayFixtureOptions o = WithShop(c.enabled);
        if (c.stored) o.storedStrings.emplace_back("Equiped_Ball", c.stored);
        PlayFixture f(o);
        const std::vector<Ball*> free = FreeMembers(f);
        ASSERT_EQ(free.size(), 6u);
        for (Ball* b : free)
            EXPECT_TRUE(SameColor(ColorOf(*b), c.expected));
        EXPECT_EQ(f.engine.settings().GetString("Equiped_Ball", "(none)"), c.storedAfter);
    }
}

TEST(BallSkin, ANewSkinKeepsTheBallsInPlayAndReplacesThemWhenTheyComeBack)
{
    PlayFixture f(WithShop(true));
    std::vector<Ball*> inPlay = f.Spawn(3, {0, 0, 0});
    ASSERT_EQ(inPlay.size(), 3u);
    // One ball is destroyed outright (a lost ball): its slot stays locked until the pool is rebuilt.
    f.engine.Destroy(inPlay[2]->gameObject());
    f.Frames(1);
    inPlay.pop_back();
    // Six slots: two balls in play, the destroyed one's locked slot and three free.
    ASSERT_EQ(f.balls->m_Pool->NbLockInstance(), 3);
    const std::vector<Ball*> freeBefore = FreeMembers(f);

    // A cup, or the ball skin already worn: nothing is rebuilt.
    f.shop->SelectItem(*f.shop->GetItem("Cup_1"));
    f.shop->SelectItem(*f.shop->GetItem("Ball_Default"));
    f.Frames(1);
    // Compares pointers, because a rebuild in the same skin would go unseen by colour alone.
    EXPECT_EQ(FreeMembers(f), freeBefore) << "the same members";
    EXPECT_EQ(f.balls->m_Pool->StaleMembers(), 0);

    f.shop->SelectItem(*f.shop->GetItem("Ball_1"));
    f.Frames(1);
    const std::vector<Ball*> freeAfter = FreeMembers(f);
    ASSERT_EQ(freeAfter.size(), 4u) << "three free ones and the destroyed ball's slot, free again";
    for (Ball* b : freeAfter) {
        EXPECT_TRUE(SameColor(ColorOf(*b), kGreen));
        EXPECT_EQ(std::count(freeBefore.begin(), freeBefore.end(), b), 0) << "new members";
    }
    EXPECT_EQ(f.balls->m_Pool->NbLockInstance(), 2);
    EXPECT_EQ(f.balls->m_Pool->NbActiveInstance(), 2);
    // Both balls in play were made under the old skin, so they count as stale until they return.
    EXPECT_EQ(f.balls->m_Pool->StaleMembers(), 2);
    for (Ball* b : inPlay) {
        EXPECT_FALSE(b->gameObject().IsDestroyed()) << "the balls in play keep falling";
        EXPECT_EQ(b->GetPoolObjectState(), PoolObjectState::Enabled);
        EXPECT_TRUE(SameColor(ColorOf(*b), kYellow));
    }

    Ball* back = inPlay[0];
    f.balls->RemoveBall(*back);
    f.Frames(1);
    EXPECT_EQ(f.balls->m_Pool->StaleMembers(), 1);
    EXPECT_EQ(f.balls->m_Pool->NbLockInstance(), 1);
    // Five is all the room there is: 6 slots less the one old ball still in play, so the returned
    // ball's slot is tested too.
    const std::vector<Ball*> next = f.Spawn(5, {0, 0, 0});
    ASSERT_EQ(next.size(), 5u);
    for (Ball* b : next)
        EXPECT_TRUE(SameColor(ColorOf(*b), kGreen)) << "every ball handed out now wears the new skin";
}

TEST(BallSkin, BallsOfANonDefaultSkinTakeItsBodyColoursAtRandom)
{
    PlayFixtureOptions o = WithShop(true, 40);
    const std::vector<Color> body{Color::Hex(0x112233), Color::Hex(0x445566), Color::Hex(0x778899)};
    // kRed is not among the body colours, so a ball painted with it would fail the search below.
    o.shopItems->push_back(test::TestSkin("Ball_Mixed", ItemType::Ball, {5, false, kRed, body}));
    PlayFixture f(o);
    // The default skin keeps each ball's own colour.
    for (Ball* b : f.Spawn(5, {0, 0, 0}))
        EXPECT_TRUE(SameColor(ColorOf(*b), kYellow));

    f.shop->SelectItem(*f.shop->GetItem("Ball_Mixed"));
    std::set<int> seen;
    // With three equally likely colours, 30 draws miss one with a chance of about 3 × (2/3)^30, or
    // 1.6 in 100,000; the pool of 40 has room for these beside the 5 already out.
    for (Ball* b : f.Spawn(30, {0, 0, 0})) {
        const Color c = ColorOf(*b);
        const auto it = std::find_if(body.begin(), body.end(), [&](Color m) { return SameColor(m, c); });
        ASSERT_NE(it, body.end()) << "one of the skin's body colours";
        seen.insert(int(it - body.begin()));
    }
    EXPECT_EQ(seen.size(), body.size()) << "all of them, drawn at random";
}
