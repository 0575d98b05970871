/*
 * Sends balls through pairs of linked teleporters and checks where they come out, that a ball is
 * moved only once and that an entry's allowance runs out. A trip takes two steps: the ball is
 * first flagged as teleported and is put at the exit on the next frame, so the tests wait for the
 * flag and then run one more frame. Each end keeps its own allowance, from which the number of
 * entries is worked out.
 */
#include "support/PlayFixture.h"

#include "content/Templates.h"
#include "gameplay/Ball.h"
#include "gameplay/Teleporter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

using namespace bc;
using bc::test::PlayFixture;
using bc::test::PlayFixtureOptions;

namespace {

struct Pair {
    Teleporter& entry;
    Teleporter& exit;
};

/// Two teleporters of the game's template, linked both ways.
Pair MakePair(PlayFixture& f, Vec3 entryPos, Vec2 entrySize, Vec3 exitPos, Vec2 exitSize)
{
    // Both objects must exist before either Init, since each is given the other as its partner.
    Teleporter& a = *f.engine.Instantiation(BuildTeleporter, entryPos).GetComponent<Teleporter>();
    Teleporter& b = *f.engine.Instantiation(BuildTeleporter, exitPos).GetComponent<Teleporter>();
    a.Init(entrySize, b);
    b.Init(exitSize, a);
    return {a, b};
}

// Every counted entry takes one off the starting allowance of 100, also a pass that does not move
// the ball. Once the allowance is at 0 further entries no longer show here.
int Entries(const Teleporter& t)
{
    return 100 - t.m_maxAmountBall;
}

} // namespace

TEST(TeleporterTest, ComesOutOfTheOtherAtTheSameRelativeXAndStaysThere)
{
    // Entry 4 wide at (-4, -10); exit 2 wide and 3 high at (4, -16).
    for (float c : {-0.75f, 0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(c);
        PlayFixture f;
        AudioSystem& audio = f.engine.AddModule<AudioSystem>(AudioOptions{.silent = true});
        f.sound->SourceSound = &audio;
        SoundManager::isOn = true;
        Pair pair = MakePair(f, {-4, -10, 0}, {4, 2}, {4, -16, 0}, {2, 3});
        // The entry's half width is 2 and the exit's is 1, so an offset of 2c going in becomes c
        // coming out. For c = -0.75 the ball starts at x = -5.5 and should appear at 3.25.
        Ball& ball = *f.Spawn(1, {-4 + 2 * c, -7, 0}).front();

        ASSERT_TRUE(f.RunUntil([&] { return ball.m_IsAlreadyTeleported; }, 2));
        f.Frame(); // put at the exit on the next frame
        const Vec3 out = ball.transform().position();
        EXPECT_NEAR(out.x, 4 + c, 1e-4f) << "the same fraction of the exit's half width";
        // The exit spans 1.5 above and below -16, and the ball is expected 0.5 lower than that
        // span, which gives -18 to -15.
        EXPECT_GE(out.y, -16 - 1.5f - 0.5f - 1e-4f);
        EXPECT_LE(out.y, -16 + 1.5f - 0.5f + 1e-4f);
        EXPECT_TRUE(ball.m_Collider->enabled());
        EXPECT_FALSE(ball.m_Rigidbody->isKinematic());

        ASSERT_TRUE(f.RunUntil([&] { return ball.transform().position().y < -20; }, 3))
            << "falls out of the exit";
        EXPECT_NEAR(ball.transform().position().x, 4 + c, 0.05f) << "not sent back";
        EXPECT_EQ(f.game->Stats.teleports, 1);
        EXPECT_EQ(Entries(pair.entry), 1);
        EXPECT_EQ(audio.PlayCount(ClipId::BallTeleported), size_t(Entries(pair.entry) + Entries(pair.exit)))
            << "every entry sounds, also the arrival at the exit";
        // The switch is static and would outlive this fixture, so it is turned off again for the
        // tests that follow.
        SoundManager::isOn = false;
    }
}

TEST(TeleporterTest, ABallFallingBackThroughItsEntryIsNotMovedAgain)
{
    PlayFixture f;
    // The exit is above the entry: once out, the ball falls back through the entry.
    Pair pair = MakePair(f, {0, -10, 0}, {4, 2}, {0, -4, 0}, {2, 2});
    // One unit right of the entry's centre is half of its half width, so the ball should come out
    // at x = 0.5 in the narrower exit.
    Ball& ball = *f.Spawn(1, {1, -7, 0}).front();
    ASSERT_TRUE(f.RunUntil([&] { return ball.m_IsAlreadyTeleported; }, 2));
    f.Frame();
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 1e-4f);
    EXPECT_GT(ball.transform().position().y, -6.0f);
    // The entry's lower edge is at -11, so below -12 the ball has passed right through it a second
    // time.
    ASSERT_TRUE(f.RunUntil([&] { return ball.transform().position().y < -12; }, 3));
    EXPECT_EQ(Entries(pair.entry), 2) << "the second pass still counts";
    EXPECT_EQ(f.game->Stats.teleports, 1);
    EXPECT_NEAR(ball.transform().position().x, 0.5f, 0.05f);
}

TEST(TeleporterTest, The101stEntryFallsThroughUntouched)
{
    PlayFixtureOptions options;
    // Room for more than the 101 balls spawned below.
    options.nbBallMax = 150;
    PlayFixture f(options);
    Pair pair = MakePair(f, {-4, -10, 0}, {4, 2}, {4, -16, 0}, {2, 2});
    ASSERT_EQ(pair.entry.m_maxAmountBall, 100) << "the template's allowance";
    Ball* last = nullptr;
    // The balls follow one another every 6 frames, and the first 100 use up the allowance. Only
    // the last is followed, to show that an exhausted entry neither flags nor moves it.
    for (int i = 0; i < 101; ++i) {
        last = f.Spawn(1, {-4, -7, 0}).front();
        f.Frames(6);
    }
    ASSERT_TRUE(f.RunUntil([&] { return last->transform().position().y < -12; }, 3));
    EXPECT_EQ(pair.entry.m_maxAmountBall, 0);
    EXPECT_EQ(f.game->Stats.teleports, 100);
    EXPECT_FALSE(last->m_IsAlreadyTeleported);
    EXPECT_NEAR(last->transform().position().x, -4, 0.05f) << "straight down through the entry";
}
