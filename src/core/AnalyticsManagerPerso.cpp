/*
 * Turns moments of play into publishing SDK events. Each event looks the SDK up through
 * CurrentSdk() when it is sent and is dropped if there is none; nothing is queued for later. The
 * methods are static and hold no state between calls, so they can be called in whatever order play
 * takes.
 */
#include "core/AnalyticsManagerPerso.h"

#include "core/LevelManager.h"

#include "core/RemoteConfigRecords.h"

namespace bc {

void AnalyticsManagerPerso::startGame(int level)
{
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendGameStarted(std::to_string(level));
}

void AnalyticsManagerPerso::gameOver(int level, int score)
{
    // The SDK takes the score before the level, the reverse of this method's parameters; false
    // marks the level as not completed.
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendGameFinished(false, score, std::to_string(level));
}

void AnalyticsManagerPerso::levelPassed(int level, int score, std::string_view endingType)
{
    if (PublishingSdk* sdk = CurrentSdk())
        sdk->SendGameFinished(true, score, std::to_string(level), {{"ending_type", std::string(endingType)}});
}

void AnalyticsManagerPerso::levelPassed(int level, int score)
{
    // EndingType is read at the moment of the call; without a LevelManager the event says
    // "Normal".
    const LevelManager* levels = LevelManager::Instance();
    // A temporary string made here lives until the call returns, so the string_view parameter
    // stays valid throughout.
    levelPassed(level, score, levels ? levels->EndingType : std::string("Normal"));
}

void AnalyticsManagerPerso::Top5000Reached()
{
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendCustomEvent("Top5000Reached");
}

void AnalyticsManagerPerso::Top2500Reached()
{
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendCustomEvent("Top2500Reached");
}

void AnalyticsManagerPerso::TopOneReached()
{
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendCustomEvent("TopOneReached");
}

void AnalyticsManagerPerso::MaxInTheTopReached()
{
    if (PublishingSdk* sdk = CurrentSdk()) sdk->SendCustomEvent("MaxInTheTopReached");
}

void AnalyticsManagerPerso::SkinChanged(const std::string& currentBallSkin,
                                        const std::string& previousBallSkin,
                                        const std::string& currentCupSkin, const std::string& previousCupSkin)
{
    // Unlike the rank milestones, this event carries properties and names its back-ends through
    // Providers.
    if (PublishingSdk* sdk = CurrentSdk())
        sdk->SendCustomEvent("skin_select",
                             {{"current_ball", currentBallSkin},
                              {"previous_ball", previousBallSkin},
                              {"current_cup", currentCupSkin},
                              {"previous_cup", previousCupSkin}},
                             "custom", Providers);
}

} // namespace bc
