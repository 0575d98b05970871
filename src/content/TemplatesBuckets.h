#pragma once

namespace bc {

class GameObject;

// The templates of the objects the player drives and the level ends in. The level templates
// (Templates.cpp) hand their roots to these.

/// A step bucket: kinematic body, cup of unit size under N3 (sized by BallBucket.Init), catch
/// area, spout points, aiming line, count text, hand hint and skin parent.
void MakeBallBucket(GameObject& root);
/// The normal ending: a child "FinalBucket" (the cup, sized by FinalBallBucket.Init) above the
/// two grounds the balls spill onto when the cup bursts.
void MakeFinalBucket(GameObject& root);
/// The pachinko ending: the locked cup "FinalBucket" above a field of pegs ending in
/// multiplier slots.
void MakePachinkoEnding(GameObject& root);
/// The breakable floor of the final bucket's wall variant.
void MakeFinalBreakableWall(GameObject& root);
/// The click plane the touches are projected on; placed at the top of the level and scaled to
/// (100, level height + 100, 1), it reaches from a little above the level to below its end.
void MakeClickMask(GameObject& root);

} // namespace bc
