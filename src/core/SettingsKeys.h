#pragma once
#include "platform/core/Engine.h"

#include <string>

namespace bc {

/// Every key of the settings store the game reads or writes, with its type and default.
/// Keys marked "presence" are only tested for existence.
namespace SettingsKeys {
// Progress
inline constexpr const char* Level = "level";                       // int, 1 (stored on first read)
inline constexpr const char* LevelInsideWorld = "levelInsideWorld"; // int, 1 (stored on first read)
inline constexpr const char* World = "world";                       // int, 1 (stored on first read)
inline constexpr const char* CumulatedStars = "cumulatedstars";     // int, 0
inline constexpr const char* Money = "money";                       // int, 0
inline constexpr const char* TotalMoney = "totalMoney";             // int, 0
inline constexpr const char* NbrPartie = "nbrPartie";               // int, 0: games started
// Level controller
inline constexpr const char* BestScore = "BestScore";                 // int, 0
inline constexpr const char* ScoreCumulated = "ScoreCumulated";       // int, 0: sum of won levels' scores
inline constexpr const char* SkinWasCollected = "Skin_Was_Collected"; // string, "": "true" / "false"
inline constexpr const char* CollectedSkin = "Collected_Skin";        // string, "": item ID
// Debug overrides read by the level controller's debug hook (defaults: the current field values)
inline constexpr const char* DebugNbrStep = "m_NbrStep";                   // int
inline constexpr const char* DebugGoalRatioStar1 = "m_GoalRatioStar1";     // float
inline constexpr const char* DebugGoalRatioStar2 = "m_GoalRatioStar2";     // float
inline constexpr const char* DebugGoalRatioStar3 = "m_GoalRatioStar3";     // float
inline constexpr const char* DebugVitesseOscilatte = "m_VitesseOscilatte"; // float
// Device services
inline constexpr const char* SwitchSon = "switchSon"; // int, stored as 1 at first start
inline constexpr const char* SwitchVibrate =
    "switchVibrate"; // int, stored at first start from the tier's default
// Endings and pit stop
inline constexpr const char* FeverAlreadyUsedOneTime = "FeverAlreadyUsedOneTime"; // int, presence
inline constexpr const char* UsedPitStop = "Used_PitStop"; // string, "true" (written only)
// Leaderboard
inline constexpr const char* LastRankCelebrated = "LastRankCelebrated"; // int, 200000
inline constexpr const char* Top5000Reached = "Top5000Reached";         // int, presence
inline constexpr const char* Top2500Reached = "Top2500Reached";         // int, presence
// Shop
inline constexpr const char* UnlockedPrefix = "Unlocked_"; // + item ID: int, 0; 1 when unlocked
inline constexpr const char* EquipedPrefix = "Equiped_";   // + item type name: string, "Default"

inline constexpr int DefaultLastRankCelebrated = 200000;
inline std::string Unlocked(const std::string& itemId)
{
    return UnlockedPrefix + itemId;
}
inline std::string Equiped(const std::string& itemTypeName)
{
    return EquipedPrefix + itemTypeName;
}
} // namespace SettingsKeys

/// The settings store of the running engine.
inline SettingsStore& Prefs()
{
    return Engine::Current().settings();
}

} // namespace bc
