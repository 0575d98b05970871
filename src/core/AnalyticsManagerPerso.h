#pragma once

namespace bc {

/// The game's progress events, sent through the publishing SDK.
class AnalyticsManagerPerso {
public:
    static void startGame(int level);
    static void gameOver(int level, int score);
    static void levelPassed(int level, int score);
};

} // namespace bc
