/*
 * Measures autoplayed levels and reports each result to stdout and, if asked, to a file. Awake
 * listens for scene loads, and each load of the game scene makes HookScene reset the counters and
 * subscribe to the new scene's managers. While the level runs, Update tracks the ball peak and the
 * time limit; a win or lose event leads to Record. m_levelOver is the guard they share: once
 * Record or the time limit has set it, nothing more is recorded until the next load.
 */
#include "tools/LevelRunReporter.h"

#include "core/GameManager.h"
#include "core/GeneralManager.h"
#include "core/LevelManager.h"
#include "core/Progression.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "meta/RVAddMoreBallsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/FeverEndingManager.h"
#include "player/FinalBallBucket.h"
#include "tools/LayoutFingerprint.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bc {

namespace {
/// Slower than this (units per second) a ball counts as at rest.
constexpr float kRestingSpeed = 0.1f;

// There is no default label, so a compiler can warn when an offer outcome is added but not named
// here.
const char* OfferName(RVAddMoreBallsManager::StartOffer offer)
{
    switch (offer) {
    case RVAddMoreBallsManager::StartOffer::Taken:
        return "taken";
    case RVAddMoreBallsManager::StartOffer::Declined:
        return "declined";
    case RVAddMoreBallsManager::StartOffer::None:
        break;
    }
    return "none";
}
} // namespace

std::string LevelRunReporter::FormatLine(const LevelResult& r)
{
    // snprintf cuts the text at the buffer's size instead of writing past it.
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d: %s  score %d  stars %d  steps %d  %.1f s", r.level,
                  r.win ? "win" : "lose", r.score, r.stars, r.steps, r.seconds);
    return buf;
}

std::string LevelRunReporter::FormatJson(const LevelResult& r)
{
    // Seconds are rounded to two decimals: 12.3456 becomes 12.35. The library's default object
    // type sorts its keys, so the output is alphabetical and not in the order written here.
    nlohmann::json j{{"level", r.level},
                     {"result", r.win ? "win" : "lose"},
                     {"score", r.score},
                     {"stars", r.stars},
                     {"steps", r.steps},
                     {"seconds", std::round(r.seconds * 100) / 100},
                     {"max_balls", r.maxBalls},
                     {"walls_burst", r.obstacles.wallsBurst},
                     {"bumper_throws", r.obstacles.bumperThrows},
                     {"teleports", r.obstacles.teleports},
                     {"pit_stop_balls", r.obstacles.pitStopBalls},
                     {"resting_balls", r.restingBalls},
                     {"goal1", r.goal1},
                     {"goal2", r.goal2},
                     {"goal3", r.goal3},
                     {"fever", r.fever},
                     {"offer", r.offer},
                     {"extra_balls", r.extraBalls},
                     {"layout", r.layout}};
    // Without an indent argument, dump gives a single line, so the report holds one JSON object
    // per line.
    return j.dump();
}

void LevelRunReporter::Awake()
{
    // The reporter must outlive the reload between levels, or its count of played levels and the
    // open report would be lost.
    gameObject().DontDestroyOnLoad();
    if (!reportPath.empty()) {
        m_report.open(reportPath, std::ios::out | std::ios::trunc);
        // The run goes on without a report: the failed stream tests false in Record, which then
        // skips the file.
        if (!m_report) Log::Error("Cannot write the report file " + reportPath);
    }
    m_sceneLoaded = engine().OnSceneLoaded.Subscribe([this](const std::string& name) {
        if (name != "game_01") return;
        // The run ends once the last result's flow is through (level up, reload), so what is
        // stored is what the player would find on the next start.
        if (m_quitOnNextLoad) {
            engine().Quit(0);
            return;
        }
        HookScene();
    });
}

void LevelRunReporter::HookScene()
{
    m_levelStart = engine().time().time();
    // Read at load and kept, so the result names the level that was played even if the progress
    // moves on before Record runs.
    m_levelNumber = Progression::Level();
    m_maxBalls = 0;
    m_levelOver = false;
    // The old scene's connections are dropped first. If a manager is missing from the new scene,
    // they simply stay empty.
    m_win = {};
    m_lose = {};
    m_layout.clear();
    // Taken as soon as the level is built, before anything in it moves.
    m_levelCreated = {};
    if (LevelManager* level = LevelManager::Instance())
        m_levelCreated = level->OnLevelCreated.Subscribe([this](const LevelInfo&) {
            m_layout = LayoutFingerprint::Hash(LayoutFingerprint::Entries(engine()));
        });
    if (GeneralManager* gm = GeneralManager::Instance()) {
        m_win = gm->OnGameWin.Subscribe([this] { Record(true); });
        m_lose = gm->OnGameLose.Subscribe([this] { Record(false); });
    }
}

void LevelRunReporter::Record(bool win)
{
    // Only the first outcome counts; a second event, or one that follows the time limit, is
    // ignored.
    if (m_levelOver) return;
    m_levelOver = true;
    LevelResult r;
    r.level = m_levelNumber;
    r.win = win;
    r.score = GameManager::Score;
    if (GameManager* gm = GameManager::Instance()) {
        // A lost level reports 0 stars, whatever was collected on the way.
        r.stars = win ? gm->m_NbrStarsCollected : 0;
        r.steps = gm->m_NbrStep;
        r.obstacles = gm->Stats;
        r.goal1 = gm->m_GoalStar1;
        r.goal2 = gm->m_GoalStar2;
        r.goal3 = gm->m_GoalStar3;
    }
    // This manager and the next are optional. When one is absent, the defaults of LevelResult
    // stand, such as "none" for the offer.
    if (const FeverEndingManager* fever = FeverEndingManager::Instance()) r.fever = fever->m_IsActivated;
    if (const RVAddMoreBallsManager* offers = RVAddMoreBallsManager::Instance()) {
        r.offer = OfferName(offers->StartOfferOutcome());
        r.extraBalls = offers->ExtraBallsAdded();
    }
    r.restingBalls = CountRestingBalls();
    r.layout = m_layout;
    r.seconds = engine().time().time() - m_levelStart;
    r.maxBalls = m_maxBalls;
    m_last = r;
    ++m_played;
    std::printf("%s\n", FormatLine(r).c_str());
    // Flushed for each level, so a program reading the output sees the line at once and a later
    // crash does not lose it.
    std::fflush(stdout);
    if (m_report) {
        m_report << FormatJson(r) << '\n';
        m_report.flush();
    }
    // Only marks the end; the next game scene load does the quitting. With levelsToPlay = 3, the
    // third result sets the flag and the load after it quits with code 0.
    if (levelsToPlay > 0 && m_played >= levelsToPlay) m_quitOnNextLoad = true;
}

int LevelRunReporter::CountRestingBalls()
{
    BallManager* balls = BallManager::Instance();
    if (!balls || !balls->m_Pool) return 0;
    // Balls in the final bucket are gathered from its own list because m_IsInside alone is not
    // relied on for them. References that no longer resolve are skipped.
    std::vector<const Ball*> inFinalBucket;
    if (const LevelManager* level = LevelManager::Instance())
        if (const FinalBallBucket* final = level->FinalBallBucket.Get())
            for (const Ref<Ball>& b : final->m_BallInsideList)
                if (const Ball* ball = b.Get()) inFinalBucket.push_back(ball);
    int resting = 0;
    balls->m_Pool->ForEachEnabled([&](Ball& ball) {
        if (ball.m_IsInside ||
            std::find(inFinalBucket.begin(), inFinalBucket.end(), &ball) != inFinalBucket.end())
            return;
        const Rigidbody2D* body = ball.m_Rigidbody.Get();
        // A ball without a rigidbody has no speed to judge and is not counted.
        if (body && body->velocity().Length() < kRestingSpeed) ++resting;
    });
    return resting;
}

void LevelRunReporter::Update()
{
    // After the result, the clock must not run on into the time limit during the ending and
    // reload.
    if (m_levelOver || engine().ActiveSceneName() != "game_01") return;
    if (const BallManager* balls = BallManager::Instance(); balls && balls->m_Pool)
        m_maxBalls = std::max(m_maxBalls, balls->m_Pool->NbActiveInstance());
    const double elapsed = engine().time().time() - m_levelStart;
    if (elapsed > levelTimeout) {
        // Set before quitting, so the error is logged once even if more frames follow. A level
        // stopped here adds no result line and does not count as played.
        m_levelOver = true;
        const std::string msg = "level " + std::to_string(m_levelNumber) + " never ended: stopped after " +
                                std::to_string(int(levelTimeout)) + " s of game time";
        Log::Error(msg);
        // The value of ExitCode::LevelNeverEnded.
        engine().Quit(4);
    }
}

} // namespace bc
