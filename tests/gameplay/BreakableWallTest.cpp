/*
 * Runs breakable walls in a simulated play scene and checks how they count balls, sag, burst and
 * give prizes. WallScene builds the scene, initialises one wall and offers helpers that drop balls
 * and measure the sagging surface. A ball entering the band above the wall raises m_NbrBallsOnIt;
 * that count over the goal sets the charge, which lowers the pieces over half a second, and
 * reaching the goal bursts the wall. Some tests skip the balls and call UpdateCharge or Explose
 * directly. The prize is settled during Init, so the static prize record has to be in place before
 * it.
 */
#include "gameplay/BreakableWall.h"
#include "content/Templates.h"
#include "core/GameManager.h"
#include "core/StarManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BreakableWallPart.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Easing.h"
#include "support/PlayFixture.h"
#include "support/SkinFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace bc;
using namespace bc::test;

namespace {

constexpr Vec3 kWallAt{1, -20, 0};
constexpr float kWidth = 5;
/// Of the template's pieces at a thickness of 1.
constexpr float kPieceThickness = 0.5f;

/// A play scene where every frame is one physics step, with a star manager and one breakable wall.
struct WallScene : PlayFixture {
    explicit WallScene(int goal, bool prize = false, float width = kWidth)
        : WallScene(PlayFixtureOptions{}, goal, prize, width)
    {
    }
    /// With the scene's own options (a shop) and the prize record in force when the wall is made.
    WallScene(PlayFixtureOptions options, int goal, bool prize, float width = kWidth,
              const BreakableMysteryPrize& record = {})
        : PlayFixture(std::move(options))
    {
        // The record is static and outlives a scene. Assigning it here, before Init picks the
        // prize, also replaces whatever an earlier scene left behind.
        RemoteConfigLoader::MysteryPrize = record;
        // One step per frame lets a test compare the velocity change across a single Frame() with
        // exactly one step of gravity.
        engine.time().setFixedDeltaTime(kFrame);
        engine.Build([&] { stars = &engine.CreateObject("Stars").AddComponent<StarManager>(); });
        GameObject& o = engine.Instantiation(BuildBreakableWall, kWallAt);
        wall = o.GetComponent<BreakableWall>();
        wall->Init(goal, width, 1, prize);
    }

    /// A ball dropped from above the counting band, `x` from the wall's centre.
    Ball& Drop(float x, int value = 1)
    {
        Ball& b = *Spawn(1, {kWallAt.x + x, kWallAt.y + 6, 0}).at(0);
        b.SetBallValue(value);
        return b;
    }
    /// Height of the wall's top surface at `x`: along the chain of pieces, half a piece above it.
    [[nodiscard]] float SurfaceY(float x) const
    {
        // Each piece's position is the left end of its stretch of wall, so the positions in list
        // order form a polyline from left to right.
        std::vector<Vec3> chain;
        for (const auto& part : wall->m_WallPartList)
            chain.push_back(part->transform().position());
        // The last piece has no successor, so the wall's right end closes the chain. It stays at
        // the wall's own height however far the pieces sag.
        chain.push_back({kWallAt.x + wall->m_Largeur / 2, kWallAt.y, 0});
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            if (x <= chain[i + 1].x || i + 2 == chain.size()) {
                // Interpolates within the first segment whose right end reaches x; the last
                // segment also takes anything beyond it, and the clamp holds such positions to the
                // ends. On a wall 5 wide, an x of 0.4 from the centre lies between the points at
                // -0.5 and 0.5, giving t = 0.9.
                const float t = std::clamp((x - chain[i].x) / (chain[i + 1].x - chain[i].x), 0.0f, 1.0f);
                return chain[i].y + (chain[i + 1].y - chain[i].y) * t + kPieceThickness / 2;
            }
        // Reached only when no pieces are listed: the chain then holds just the closing point and
        // has no segment.
        return kWallAt.y;
    }
    /// How far the ball's bottom is above the wall's surface (negative: sunk into it).
    [[nodiscard]] float Clearance(const Ball& b) const
    {
        const Vec3 p = b.transform().position();
        // The gap is measured vertically, not at right angles to the surface, so a ball touching a
        // sloped stretch reads slightly above zero.
        return p.y - b.transform().lossyScale().y * 0.5f - SurfaceY(p.x);
    }
    // Collects the colliders of all pieces into one list. A test takes it before the burst, so
    // that it can still ask the same colliders afterwards whether they have let go.
    [[nodiscard]] std::vector<Collider2D*> PieceColliders() const
    {
        std::vector<Collider2D*> all;
        for (const auto& part : wall->m_WallPartList)
            part->gameObject().GetComponentsInChildren(all, true);
        return all;
    }

    StarManager* stars = nullptr;
    BreakableWall* wall = nullptr;
};

/// Where the sag puts piece `i` of `wall` at charge `charge`, relative to the wall.
float ExpectedSag(const BreakableWall& wall, size_t i, float charge)
{
    // Divides by the number of pieces, not by one less, because a piece is placed by its left end:
    // five pieces sample the curve at 0, 0.2, 0.4, 0.6 and 0.8, never at 1.
    const float place = float(i) / float(wall.m_WallPartList.size());
    return wall.m_CurveWall.Evaluate(place) * wall.m_AmplitudeYMax * charge;
}

} // namespace

TEST(BreakableWall, BurstsAtItsGoalAndThePileOnItFallsInThatFrame)
{
    // With a goal of 1 the first ball bursts the wall and there is no pile; with 5, four balls are
    // resting on it when the fifth arrives.
    for (int goal : {1, 5}) {
        SCOPED_TRACE(testing::Message() << "goal " << goal);
        WallScene f(goal);
        const std::vector<Collider2D*> colliders = f.PieceColliders();
        ASSERT_EQ(colliders.size(), 5u);
        for (Collider2D* c : colliders)
            ASSERT_TRUE(c->IsSimulated());

        // The pile: every ball but the last lands on the wall.
        std::vector<Ball*> pile;
        // For a goal of 5 the drops are at -1.8, -0.6, 0.6 and 1.8 from the centre: all within the
        // wall's half width of 2.5, and far enough apart that the balls land side by side.
        for (int i = 0; i + 1 < goal; ++i)
            pile.push_back(&f.Drop(-1.8f + 1.2f * float(i)));
        f.RunFor(2);
        ASSERT_FALSE(f.wall->m_IsExplosed);
        ASSERT_EQ(f.wall->m_NbrBallsOnIt, goal - 1);
        for (Ball* b : pile)
            ASSERT_NEAR(f.Clearance(*b), 0, 0.1f) << "resting on the wall";

        Ball& last = f.Drop(0.4f);
        // Stops in the very frame the burst shows, so the collider checks and the velocities below
        // belong to that frame.
        ASSERT_TRUE(f.RunUntil([&] { return f.wall->m_IsExplosed; }, 2));
        EXPECT_EQ(f.wall->m_NbrBallsOnIt, goal);
        EXPECT_GT(last.transform().position().y, kWallAt.y) << "burst as the ball entered the band";
        EXPECT_EQ(f.game->Stats.wallsBurst, 1);
        EXPECT_FALSE(f.wall->m_TextGoal->gameObject().activeSelf());
        for (Collider2D* c : colliders)
            EXPECT_FALSE(c->IsSimulated()) << "every piece lets go in the frame of the burst";

        std::vector<float> vy;
        for (Ball* b : pile)
            vy.push_back(b->m_Rigidbody->velocity().y);
        // A ball that is still held up would keep its velocity, while a free one gains one step of
        // gravity. The tolerance is a tenth of that step, so a release even one frame late fails.
        f.Frame();
        const float g = 9.81f * kFrame;
        for (size_t i = 0; i < pile.size(); ++i)
            EXPECT_NEAR(pile[i]->m_Rigidbody->velocity().y, vy[i] - g, 0.1f * g)
                << "ball " << i << " falls free";
        // Free fall covers about 7 units in 1.2 s, which leaves a margin over the 5 checked.
        f.RunFor(1.2);
        for (Ball* b : pile)
            EXPECT_LT(b->transform().position().y, kWallAt.y - 5) << "and goes on down";
        for (const auto& part : f.wall->m_WallPartList)
            EXPECT_FALSE(part) << "the pieces are gone after their flight";
    }
}

TEST(BreakableWall, CountsEveryEntryOfABallOnceWhateverItStandsFor)
{
    WallScene f(3);
    // Not a ball: passes through the band uncounted.
    f.engine.Instantiation(
        [](GameObject& o) {
            // It has a body and a collider like a ball but no Ball component, so only the missing
            // component can keep it from being counted.
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        },
        {kWallAt.x + 1.5f, kWallAt.y + 6, 0});
    Ball& heavy = f.Drop(-0.5f, 10);
    f.RunFor(1.5);
    EXPECT_EQ(f.wall->m_NbrBallsOnIt, 1) << "a ball worth 10 is one ball on a wall";
    EXPECT_FALSE(f.wall->m_IsExplosed);
    // The charge is the count over the goal, here 1 of 3, read after the sag's tween has ended.
    EXPECT_NEAR(f.wall->m_Charge, 1.0f / 3, 1e-4f);

    // Lifted out of the band and dropped back in: it counts again.
    heavy.m_Rigidbody->SetPosition({kWallAt.x - 0.5f, kWallAt.y + 6});
    // Clears the speed gained so far, so the second fall starts from rest like the first.
    heavy.m_Rigidbody->SetVelocity({});
    f.RunFor(1.5);
    EXPECT_EQ(f.wall->m_NbrBallsOnIt, 2);
    EXPECT_FALSE(f.wall->m_IsExplosed);

    Ball& third = f.Drop(0.5f);
    ASSERT_TRUE(f.RunUntil([&] { return f.wall->m_IsExplosed; }, 2));
    // Two balls made these three entries, so it is entries that fill the goal, not distinct balls.
    EXPECT_EQ(f.wall->m_NbrBallsOnIt, 3);
    (void)third;
}

TEST(BreakableWall, ThePrizeIsGivenOnceAndASecondBurstDoesNothing)
{
    struct Case {
        bool prize;
        int stars, extra;
    };
    for (const Case c : {Case{true, 3, 3}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.prize ? "prize wall" : "plain wall");
        // A goal of 10 is out of reach of the single ReceiveBall below, so the only burst is the
        // one from Explose.
        WallScene f(10, c.prize);
        // Starting from 7 stars and 1 extra star shows that the prize is added to both totals: 7 +
        // 3 = 10 and 1 + 3 = 4.
        f.stars->SetCumulatedStars(7);
        f.game->m_extraStarsCollected = 1;
        // The plain wall reads Stars as well, so SelectedReward alone does not tell whether there
        // is a prize; the bubble does.
        EXPECT_EQ(f.wall->SelectedReward, BreakableReward::Stars);
        EXPECT_EQ(f.wall->BubbleArea->activeSelf(), c.prize);
        EXPECT_EQ(f.wall->StarObject->activeInHierarchy(), c.prize);
        EXPECT_FALSE(f.wall->CoinObject->activeSelf());
        EXPECT_FALSE(f.wall->CollectFX->activeSelf());

        f.wall->Explose();
        EXPECT_TRUE(f.wall->m_IsExplosed);
        EXPECT_EQ(f.stars->CumulatedStars(), 7 + c.stars);
        EXPECT_EQ(f.game->m_extraStarsCollected, 1 + c.extra);
        EXPECT_EQ(f.wall->CollectFX->activeSelf(), c.prize);
        EXPECT_FALSE(f.wall->BubbleArea->activeSelf());

        // Again, and through the count: no prize, no draw, no burst counted, no sag.
        const Random::State before = Random::GetState();
        std::vector<Vec3> at;
        for (const auto& part : f.wall->m_WallPartList)
            at.push_back(part->transform().position());
        f.wall->Explose();
        f.wall->ReceiveBall();
        f.wall->UpdateCharge(1);
        const Random::State after = Random::GetState();
        // Compares the whole generator state, so even a draw whose result went unused would show.
        EXPECT_TRUE(std::equal(std::begin(after.s), std::end(after.s), std::begin(before.s))) << "no draw";
        EXPECT_EQ(f.stars->CumulatedStars(), 7 + c.stars);
        EXPECT_EQ(f.game->m_extraStarsCollected, 1 + c.extra);
        EXPECT_EQ(f.game->Stats.wallsBurst, 1);
        EXPECT_EQ(f.wall->m_NbrBallsOnIt, 1) << "the band goes on counting";
        EXPECT_FLOAT_EQ(f.wall->m_Charge, 0);
        for (size_t i = 0; i < at.size(); ++i)
            EXPECT_EQ(f.wall->m_WallPartList[i]->transform().position(), at[i]);
    }
}

TEST(BreakableWall, SagsWithItsChargeAndTheGoalRidesOnTheLowestPoint)
{
    WallScene f(4);
    BreakableWall& wall = *f.wall;
    ASSERT_EQ(wall.m_WallPartList.size(), 5u);
    for (const auto& part : wall.m_WallPartList)
        EXPECT_TRUE(part->gameObject().GetComponent<Rigidbody2D>()->isKinematic())
            << "balls ride a kinematic piece";

    // Sets the charge directly, without balls, so the sag is measured with no load and the count
    // stays at zero.
    wall.UpdateCharge(0.5f);
    f.Frame();
    // One moving piece is enough, since the curve need not move every piece.
    bool movedByBody = false;
    for (const auto& part : wall.m_WallPartList)
        movedByBody |= part->gameObject().GetComponent<Rigidbody2D>()->IsMoving();
    EXPECT_TRUE(movedByBody) << "the pieces are moved by their bodies, not put in place";

    // Half-way through the 0.5 s: out-sine of one half.
    f.RunFor(0.25 - kFrame);
    // Out-sine gives about 0.707 at one half, so the charge should be near 0.354. A linear tween
    // would give 0.25 and fail.
    EXPECT_NEAR(wall.m_Charge, 0.5f * easing::Evaluate(Ease::OutSine, 0.5f), 0.02f);
    f.RunFor(0.5);
    ASSERT_FLOAT_EQ(wall.m_Charge, 0.5f);
    f.Frame(); // the last move lands in the next step

    struct Load {
        float charge;
    };
    for (const Load load : {Load{0.5f}, Load{0.9f}}) {
        SCOPED_TRACE(testing::Message() << "charge " << load.charge);
        // The first load is the charge already reached above; only the second needs a new tween,
        // which starts from the sagged position rather than from a level wall.
        if (load.charge != wall.m_Charge) {
            wall.UpdateCharge(load.charge);
            f.RunFor(0.6);
        }
        // Starts at the wall's own height, so a wall with no downward sag would give 0 and fail
        // the check after the loop.
        float lowest = 0;
        for (size_t i = 0; i < wall.m_WallPartList.size(); ++i) {
            const float sag = ExpectedSag(wall, i, load.charge);
            lowest = std::min(lowest, sag);
            const Vec3 p = wall.m_WallPartList[i]->transform().position();
            EXPECT_NEAR(p.y - kWallAt.y, sag, 1e-3f) << "piece " << i;
            // Pieces move only up and down: their x offsets stay at -2.5, -1.5, -0.5, 0.5 and 1.5.
            EXPECT_NEAR(p.x - kWallAt.x, -kWidth / 2 + float(i), 1e-3f) << "piece " << i;
        }
        // Guards against a flat curve or a zero amplitude, with which every comparison above would
        // hold trivially. At a charge of 0.9 some piece has to be more than 0.45 down.
        EXPECT_LT(lowest, -0.5f * load.charge);
        EXPECT_NEAR(wall.m_HauteurMin, lowest, 1e-5f);
        EXPECT_NEAR(wall.m_TextGoal->transform().localPosition().y, lowest, 1e-5f);
        EXPECT_EQ(wall.GoalText(), "4") << "the goal stays shown";
    }
}

TEST(BreakableWall, BallsRestingOnTheWallRideDownWithTheSag)
{
    // Three balls against a goal of 10 leave the wall whole, with a charge of 0.3 before the test
    // raises it.
    WallScene f(10);
    std::vector<Ball*> pile;
    for (float x : {-1.2f, 0.0f, 1.2f})
        pile.push_back(&f.Drop(x));
    f.RunFor(2);
    std::vector<float> before;
    for (Ball* b : pile) {
        ASSERT_NEAR(f.Clearance(*b), 0, 0.1f);
        before.push_back(b->transform().position().y);
    }

    f.wall->UpdateCharge(1); // not burst: the count stays under the goal
    float sunk = 0, lifted = 0;
    // Checked in every frame, not just at the end, because a ball could sink in or lose contact
    // only while the pieces are moving.
    for (int frame = 0; frame < 60; ++frame) {
        f.Frame();
        for (Ball* b : pile) {
            sunk = std::min(sunk, f.Clearance(*b));
            lifted = std::max(lifted, f.Clearance(*b));
        }
    }
    EXPECT_GT(sunk, -0.05f) << "no ball sinks into the wall as it moves";
    EXPECT_LT(lifted, 0.3f) << "nor is left hanging above it";
    for (size_t i = 0; i < pile.size(); ++i)
        EXPECT_LT(pile[i]->transform().position().y, before[i] - 0.3f)
            << "ball " << i << " went down with it";
}

namespace {

/// Balls and cups of the defaults only, plus the locked skins given.
PlayFixtureOptions ShopWith(bool enabled, std::vector<ItemPtr> locked)
{
    // The two defaults count as owned, so the skins passed in are the only ones a wall can offer;
    // with an empty list there is nothing to win.
    PlayFixtureOptions o;
    o.shopItems = {TestBall("Ball_Default", 0, true), TestCup("Cup_Default", 0, true)};
    o.shopItems->insert(o.shopItems->end(), locked.begin(), locked.end());
    o.drawerShop.Enabled = enabled;
    return o;
}

BreakableMysteryPrize SkinsOnly()
{
    // With no weight on stars, a star prize under this record means that no skin could be given.
    BreakableMysteryPrize p;
    p.StarChance = 0;
    p.ItemChance = 500;
    return p;
}

} // namespace

TEST(BreakableWall, ASkinPrizeComesOnlyFromAnOpenShopAndIsKeptForTheNextLevelWhenTheWallBursts)
{
    struct Case {
        bool shop;
        std::vector<ItemPtr> locked;
        const char* prize; // skin ID, or null for stars
        const char* holder;
        const char* what;
    };
    const Case cases[] = {
        {true, {TestBall("Ball_X", 0)}, "Ball_X", "BallParent", "a ball skin, shown in the ball holder"},
        {true, {TestCup("Cup_X", 0)}, "Cup_X", "CupParent", "a cup skin, shown in the cup holder"},
        {false, {TestBall("Ball_X", 0)}, nullptr, nullptr, "shop off: stars"},
        {true, {}, nullptr, nullptr, "every skin owned: stars"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shop options and the record go in through the constructor because the wall picks its
        // prize while the scene is being built.
        WallScene f(ShopWith(c.shop, c.locked), 10, true, kWidth, SkinsOnly());
        f.stars->SetCumulatedStars(7);
        f.Frames(1);
        EXPECT_EQ(f.wall->SelectedReward, c.prize ? BreakableReward::Item : BreakableReward::Stars);
        EXPECT_EQ(f.wall->StarObject->activeSelf(), c.prize == nullptr);
        // Goes through both holders, so that a skin shown in the wrong one, or in both, fails too.
        for (GameObject* holder : {f.wall->BallParent.Get(), f.wall->CupParent.Get()}) {
            const bool holds = c.holder && holder->name == c.holder;
            ASSERT_EQ(holder->children().size(), holds ? 1u : 0u) << holder->name;
            if (!holds) continue;
            const GameObject& copy = *holder->children().front();
            // The copy is made from a playable skin. A body or collider left on it would take part
            // in the physics beside the wall.
            EXPECT_EQ(copy.GetComponentInChildren<Rigidbody2D>(true), nullptr) << "only a picture";
            EXPECT_EQ(copy.GetComponentInChildren<CircleCollider2D>(true), nullptr);
            EXPECT_EQ(copy.layer, holder->layer);
            EXPECT_EQ(copy.transform().localPosition(), Vec3{});
        }

        f.wall->Explose();
        if (c.prize) {
            // The flag is stored as the text "true" and the skin by its ID, so both are read as
            // strings.
            EXPECT_EQ(f.engine.settings().GetString("Skin_Was_Collected", ""), "true");
            EXPECT_EQ(f.engine.settings().GetString("Collected_Skin", ""), c.prize);
            EXPECT_EQ(f.stars->CumulatedStars(), 7) << "the skin instead of the stars";
            EXPECT_FALSE(f.shop->IsUnlocked(*f.shop->GetItem(c.prize)))
                << "offered after the level, not given";
        } else {
            // The star route must leave no skin record behind, and pays the usual three stars: 7 +
            // 3 = 10.
            EXPECT_FALSE(f.engine.settings().HasKey("Skin_Was_Collected"));
            EXPECT_EQ(f.stars->CumulatedStars(), 10);
        }
    }
}

TEST(BreakableWall, WithoutTheShopAPrizeWallDrawsOnlyItsOneNumberAsBefore)
{
    // The runs of a game without skins must not change: no skin is drawn, so the generator gives
    // the same numbers to everything after the wall.
    for (bool shop : {false, true}) {
        // The scene's own wall has no prize. The wall under test is a second one, so the generator
        // can be seeded right before its Init, leaving out any draws made while the scene and the
        // wall are built.
        WallScene f(ShopWith(shop, {TestBall("Ball_X", 0), TestCup("Cup_X", 0)}), 10, false);
        GameObject& o = f.engine.Instantiation(BuildBreakableWall, {0, -60, 0});
        Random::InitState(9);
        o.GetComponent<BreakableWall>()->Init(10, kWidth, 1, true);
        const Random::State after = Random::GetState();
        // Replays the seed with one float draw for comparison. The two states match only if Init
        // advanced the generator exactly as that single draw does.
        Random::InitState(9);
        (void)Random::Range(0.0f, 1.0f);
        const Random::State oneDraw = Random::GetState();
        EXPECT_EQ(std::equal(std::begin(after.s), std::end(after.s), std::begin(oneDraw.s)), !shop)
            << (shop ? "with the shop a skin is drawn too" : "without it, only the prize's number");
    }
}

TEST(BreakableWall, WithTheDefaultWeightsASkinIsThePrizeTenTimesOutOfEleven)
{
    WallScene f(ShopWith(true, {TestBall("Ball_X", 0), TestCup("Cup_X", 0)}), 10, false);
    // A fixed seed makes the count the same in every run, so the tolerance cannot fail by chance.
    Random::InitState(21);
    int skins = 0;
    constexpr int kWalls = 400;
    for (int i = 0; i < kWalls; ++i) {
        // Each wall gets its own place, 4 units below the one before.
        GameObject& o = f.engine.Instantiation(BuildBreakableWall, {0, -60.0f - 4.0f * float(i), 0});
        BreakableWall& wall = *o.GetComponent<BreakableWall>();
        wall.Init(10, 3, 1, true);
        skins += wall.SelectedReward == BreakableReward::Item;
    }
    // 500 of a total weight of 550 is about 0.909, or some 364 of the 400 walls; the tolerance of
    // 0.05 accepts 344 to 383.
    EXPECT_NEAR(double(skins) / kWalls, 500.0 / 550.0, 0.05);
}
