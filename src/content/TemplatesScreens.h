#pragma once

namespace bc {

class GameObject;
class WinView;

// The screens around a level, each on its own canvas.
void BuildMainMenuView(GameObject& root);
void BuildWinView(GameObject& root);
void BuildLoseView(GameObject& root);
/// The win screen's leaderboard layout (its stars, score, bonus bar and leaderboard), under `root`.
void BuildWinLeaderboardLayout(WinView& view, GameObject& root);
/// The top-rank gauge shown over the level in play, on its own canvas.
void BuildInTheTopInterface(GameObject& root);
/// The menu's world gauge and level label, under the main menu's `root`.
void BuildLevelView(GameObject& root);
/// The win screen's travelling star: a picture on a child "N2" that bends the flight.
void BuildTravellingStar(GameObject& root);

} // namespace bc
