/*
 * Puts numbers straight into an engine's settings store, then lets the game's own readers and
 * counters work on them. The checks look at three things together: the value returned, the value
 * left in the store and the warnings logged. The static readers take no engine, so they depend on
 * the one each test keeps alive. Seeding has to come before the first read, and the log capture is
 * opened after the seeding or ahead of the calls it is meant to judge.
 */
#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/MoneyManager.h"
#include "core/NbrDePartie.h"
#include "core/Progression.h"
#include "core/SettingsKeys.h"
#include "core/StarManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace bc;

namespace {

// The pointers are borrowed from components added to an object of `engine`, so they are good only
// while the fixture lives.
struct ProgressFixture {
    Engine engine;
    StarManager* stars = nullptr;
    MoneyManager* money = nullptr;
    ProgressFixture()
    {
        GameObject& m = engine.CreateObject("Managers");
        stars = &m.AddComponent<StarManager>();
        money = &m.AddComponent<MoneyManager>();
    }
};

} // namespace

// A value the store holds out of range is read back as a sane one, stored again, and named in a
// warning; a value in range is read as it stands, without a word.
TEST(StoredProgress, BadStoredValuesAreRepairedWithAWarning)
{
    // `read` is the value expected twice over: as the reader's result and as what the store holds
    // afterwards.
    struct Case {
        const char* key;
        int stored;
        int read;
        bool warned;
        // Takes the fixture because the money and star totals come from its components; the static
        // readers ignore the argument.
        std::function<int(ProgressFixture&)> reader;
    };
    const auto level = [](ProgressFixture&) { return Progression::Level(); };
    const auto world = [](ProgressFixture&) { return Progression::World(); };
    const auto inWorld = [](ProgressFixture&) { return Progression::LevelInsideWorld(); };
    const auto games = [](ProgressFixture&) { return NbrDePartie::Get(); };
    const auto coins = [](ProgressFixture& f) { return f.money->Money(); };
    const auto total = [](ProgressFixture& f) { return f.money->CumulatedMoney(); };
    const auto stars = [](ProgressFixture& f) { return f.stars->CumulatedStars(); };
    // A bad value falls back to a fixed start, not to the nearest bound: a level of 100001 becomes
    // 1, while 100000 is still accepted. The counts, money and stars fall back to 0, and INT_MAX
    // is a legal number of games.
    const Case cases[] = {
        {SettingsKeys::Level, -5, 1, true, level},
        {SettingsKeys::Level, 0, 1, true, level},
        {SettingsKeys::Level, INT_MAX, 1, true, level},
        {SettingsKeys::Level, 100001, 1, true, level},
        {SettingsKeys::Level, 100000, 100000, false, level},
        {SettingsKeys::Level, 37, 37, false, level},
        {SettingsKeys::World, -1, 1, true, world},
        {SettingsKeys::LevelInsideWorld, 0, 1, true, inWorld},
        {SettingsKeys::NbrPartie, -3, 0, true, games},
        {SettingsKeys::NbrPartie, INT_MAX, INT_MAX, false, games},
        {SettingsKeys::Money, -50, 0, true, coins},
        {SettingsKeys::Money, 0, 0, false, coins},
        {SettingsKeys::TotalMoney, INT_MIN, 0, true, total},
        {SettingsKeys::CumulatedStars, -7, 0, true, stars},
        {SettingsKeys::CumulatedStars, -1, 0, true, stars}, // not taken for the "unread" mark
        {SettingsKeys::CumulatedStars, 12, 12, false, stars},
    };
    for (const Case& c : cases) {
        // A fresh engine for each row, so neither a stored value nor one a manager has kept from
        // an earlier read carries over.
        ProgressFixture f;
        f.engine.settings().SetInt(c.key, c.stored);
        // Opened after the seeding, so the count covers the reads alone.
        LogCapture log;
        const std::string what = std::string(c.key) + " = " + std::to_string(c.stored);
        EXPECT_EQ(c.reader(f), c.read) << what;
        EXPECT_EQ(f.engine.settings().GetInt(c.key), c.read) << what << ": the repair is stored";
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0) << what;
        if (c.warned) {
            // The warning has to quote the value that was found, not the repaired one: for stored
            // money of -50 the text ends in "= -50".
            const std::string named = "\"" + std::string(c.key) + "\" = " + std::to_string(c.stored);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, named)) << what;
        }
        // The second read meets the repaired value, which is in range, so the count of warnings
        // must not grow.
        EXPECT_EQ(c.reader(f), c.read) << what << ": read again";
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0) << what << ": warned once";
    }
}

// Counters stop at their bound instead of wrapping round to a value the next read would reject.
TEST(StoredProgress, CountersSaturate)
{
    ProgressFixture f;
    SettingsStore& s = f.engine.settings();
    // One capture spans all four counters; the check at the end relies on that.
    LogCapture log;

    // One step past the bound would be read back as 1 and throw the player to the first level.
    s.SetInt(SettingsKeys::Level, Progression::c_MaxLevel);
    Progression::LevelUp();
    EXPECT_EQ(Progression::Level(), Progression::c_MaxLevel);

    s.SetInt(SettingsKeys::NbrPartie, INT_MAX);
    NbrDePartie::Add();
    EXPECT_EQ(NbrDePartie::Get(), INT_MAX);

    // Adding 5 would pass INT_MAX by 4, and signed overflow is undefined in C++, so the bound has
    // to be applied before the sum is formed.
    s.SetInt(SettingsKeys::CumulatedStars, INT_MAX - 1);
    f.stars->AddStar(5);
    EXPECT_EQ(f.stars->CumulatedStars(), INT_MAX);
    EXPECT_EQ(s.GetInt(SettingsKeys::CumulatedStars), INT_MAX);

    s.SetInt(SettingsKeys::TotalMoney, INT_MAX - 1);
    f.money->SetMoney(100, false, true);
    EXPECT_EQ(f.money->CumulatedMoney(), INT_MAX);
    // A counter resting at its bound is still a valid value, so reading it back must not count as
    // a repair.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The score totals read at a win are checked too: a negative total starts again from 0 and a
// total near the top stops there.
TEST(StoredProgress, WinScoreTotalsAreCheckedAndSaturate)
{
    struct Case {
        int storedCumulated, storedBest;
        int cumulated, best;
        bool warned;
    };
    // The first row repairs -100 to 0 and adds 60, giving 60; the best score goes from -1 to 60.
    // The second would pass INT_MAX by 50 and stops there, and its best of 70 stands because 60 is
    // lower.
    for (const Case c : {Case{-100, -1, 60, 60, true}, Case{INT_MAX - 10, 70, INT_MAX, 70, false}}) {
        Engine engine;
        GameObject& m = engine.CreateObject("Managers");
        GeneralManager& general = m.AddComponent<GeneralManager>();
        GameManager& game = m.AddComponent<GameManager>();
        m.AddComponent<StarManager>();
        m.AddComponent<MoneyManager>();
        engine.settings().SetInt(SettingsKeys::ScoreCumulated, c.storedCumulated);
        engine.settings().SetInt(SettingsKeys::BestScore, c.storedBest);
        engine.Frame(1.0f / 60);
        // With a goal of 0, the 60 collected below is enough for EndGame to end in a win.
        game.UpdateGoal(0);
        general.StartGame();
        game.NbActiveBall = 1000;
        // Opened only now, so the warning must come from the win itself and not from the managers'
        // start.
        LogCapture log;
        game.FinalCollectBall(nullptr, 0, 60, 60, false);
        game.EndGame();
        ASSERT_EQ(general.m_GameState, GameStateList::win);
        EXPECT_EQ(engine.settings().GetInt(SettingsKeys::ScoreCumulated), c.cumulated) << c.storedCumulated;
        EXPECT_EQ(engine.settings().GetInt(SettingsKeys::BestScore), c.best) << c.storedBest;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"ScoreCumulated\""), c.warned) << c.storedCumulated;
    }
}
