#pragma once
#include <array>

namespace bc {

/// Every A/B cohort name the game switches on, with what it switches. The player's cohort is
/// compared with them for exact equality at the moment of use (core/Cohort.h); a player in no
/// cohort, or in one not listed, plays the default game everywhere.
namespace CohortNames {
// The older play rules: no interstitial between steps, a step ends without waiting for moving balls,
// one fixed level data, no leaderboard, no top-rank milestone display, the older release rules.
inline constexpr const char* PreviousVersion_1_6 = "AB_PreviousVersion_1_6";
// The older layout: no lost-ball removers, mystery obstacles, breakable walls, pachinko zones,
// blades or teleporters.
inline constexpr const char* PreviousVersion = "AB_PreviousVersion";
// Star goals 40 / 105 / 170.
inline constexpr const char* StarsThersholds_Easier1 = "AB_StarsThersholds_Easier1";
// Star goals 50 / 175 / 300.
inline constexpr const char* StarsThersholds_Harder1 = "AB_StarsThersholds_Harder1";
// The zoned theme, shadow distance 70, the other looks and animations of gates and blades.
inline constexpr const char* ZoningTheme = "AB_ZoningTheme";
// A bonus level every fifth level after the first; the level display and the theme follow.
inline constexpr const char* BonusLevelProgress = "AB_BonusLevelProgress";
// Odd levels above 4 use the second special level data; a multiplying gate adds one ball fewer per ball.
inline constexpr const char* BalancingMultValue1 = "AB_BalancingMultValue1";
// A multiplying gate adds one ball fewer per ball.
inline constexpr const char* MultiplierFixed = "AB_MultiplierFixed";
// The last step has no slides.
inline constexpr const char* BreakableWallEnding = "AB_BreakableWallEnding";
// Leaderboard balancing.
inline constexpr const char* LeaderboardBalancing = "AB_LeaderboardBalancing";
// No hand pointer on the bucket.
inline constexpr const char* NoHand = "AB_NoHand";
// The speed-up button of the ending.
inline constexpr const char* SpeedUpButton = "AB_SpeedUpButton";

/// Every name above, in the order the publishing SDK offers them (the debug panel's list).
inline constexpr std::array All{
    PreviousVersion_1_6,     PreviousVersion, StarsThersholds_Easier1,
    StarsThersholds_Harder1, ZoningTheme,     BonusLevelProgress,
    BalancingMultValue1,     MultiplierFixed, BreakableWallEnding,
    LeaderboardBalancing,    NoHand,          SpeedUpButton,
};
} // namespace CohortNames

} // namespace bc
