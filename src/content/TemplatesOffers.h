#pragma once

namespace bc {

class GameObject;
class RVAddMoreBallsManager;

/// The extra-balls offers' buttons and counters, on their own canvas over the menu.
void BuildRVAddMoreBallsView(GameObject& root);
/// The editor values of the offers' manager: the two ranges and the two effects.
void ConfigureRVAddMoreBallsManager(RVAddMoreBallsManager& manager);
/// The effect behind the bucket while an offer is open: slow rays turning around a glow.
void BuildFxOffer(GameObject& root);
/// The burst over the bucket when a reward lands.
void BuildFxUnlock(GameObject& root);

} // namespace bc
