#pragma once
#include "platform/sdk/AnalyticsEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// The game's progress events, sent through the running engine's publishing SDK (nothing is sent
/// without one). Level numbers go out as their decimal text.
class AnalyticsManagerPerso {
public:
    /// Back-ends of the custom events with properties: provider codes 2, 1 and 0, in that order.
    static inline const std::vector<AnalyticsProvider> Providers{
        AnalyticsProvider::External2, AnalyticsProvider::External1, AnalyticsProvider::SdkOwn};

    /// Standard game-started event.
    static void startGame(int level);
    /// Standard game-finished event, not completed, with the score reached.
    static void gameOver(int level, int score);
    /// Standard game-finished event, completed, with {"ending_type": "Normal" or "Pachinko"}.
    static void levelPassed(int level, int score, std::string_view endingType);
    /// Same, with the ending of the level being played.
    static void levelPassed(int level, int score);
    static void Top5000Reached();
    static void Top2500Reached();
    static void TopOneReached();
    static void MaxInTheTopReached();
    /// "skin_select" with the display names of the equipped skins after and before a selection.
    static void SkinChanged(const std::string& currentBallSkin, const std::string& previousBallSkin,
                            const std::string& currentCupSkin, const std::string& previousCupSkin);
};

} // namespace bc
