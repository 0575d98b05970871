#pragma once
#include "core/LevelStats.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <fstream>
#include <string>

namespace bc {

/// One played level, as the autoplayer reports it.
struct LevelResult {
    int level = 0;
    bool win = false;
    int score = 0;
    int stars = 0;
    int steps = 0;
    double seconds = 0; ///< game time from the level's scene load to its result
    int maxBalls = 0;   ///< most balls in play at once
    LevelStats obstacles;
    /// Balls in play at rest outside every bucket when the level ended (stuck on something).
    int restingBalls = 0;
    /// The level's one-, two- and three-star goals.
    int goal1 = 0, goal2 = 0, goal3 = 0;
    /// The fever ending started in this level.
    bool fever = false;
    /// The start-of-level offer: "taken", "declined" or "none" (it never opened).
    std::string offer = "none";
    /// Balls the extra-balls offers added in the level.
    int extraBalls = 0;
    /// LayoutFingerprint of the level as built; empty when it was never built.
    std::string layout;
};

/// Lives across scene loads during an autoplay run: records each level's result, prints one line
/// per level, writes the JSON report, and ends the run after the asked number of levels (or with
/// exit code 4 when a level never ends).
class LevelRunReporter : public Component {
public:
    int levelsToPlay = 0; ///< 0 = no limit
    std::string reportPath;
    double levelTimeout = 600.0;

    [[nodiscard]] int LevelsPlayed() const { return m_played; }
    [[nodiscard]] const LevelResult* LastResult() const { return m_played ? &m_last : nullptr; }
    static std::string FormatLine(const LevelResult& r);
    static std::string FormatJson(const LevelResult& r);

protected:
    void Awake() override;
    void Update() override;

private:
    void HookScene();
    void Record(bool win);
    [[nodiscard]] static int CountRestingBalls();
    Connection m_sceneLoaded, m_win, m_lose, m_levelCreated;
    std::string m_layout;
    std::ofstream m_report;
    double m_levelStart = 0;
    int m_levelNumber = 0;
    int m_maxBalls = 0;
    int m_played = 0;
    bool m_levelOver = false;
    bool m_quitOnNextLoad = false;
    LevelResult m_last;
};

} // namespace bc
