#pragma once
#include "platform/core/Engine.h"

#include <memory>

namespace bc {

class GameObject;
class ShapePicture;
class Renderable;

// The templates of the objects the player drives and the level ends in. The level registry
// (Templates.cpp) lists the ones a level places.

/// A step bucket: kinematic body, cup of unit size under N3 (sized by BallBucket.Init), catch
/// area, spout points, aiming line, count text, hand hint and skin parent. The cup is drawn by the
/// cup skin the bucket places under its skin parent.
void BuildBallBucket(GameObject& root);
/// A cup skin: the picture over the unit cup of a bucket's N3 (rim at y = 0, bottom at y = -1).
[[nodiscard]] Template CupSkinTemplate(std::shared_ptr<const ShapePicture> picture);
/// The normal ending: a child "FinalBucket" (the cup, sized by FinalBallBucket.Init) above the
/// two grounds the balls spill onto when the cup bursts.
void BuildFinalBucket(GameObject& root);
/// The pachinko ending: the locked cup "FinalBucket" above a field of pegs ending in
/// multiplier slots.
void BuildPachinkoEnding(GameObject& root);
/// The breakable floor of the final bucket's wall variant.
void BuildFinalBreakableWall(GameObject& root);
/// The camera rig: AnimCamera on the root, its nodes N1 (final height) > N2 > N3 (shaken by
/// ShakeCam), and the main camera under them, 10 units in front of the level. Its view is 30 units
/// tall, so the level's 15-unit width fits a portrait screen with a margin. The camera carries the
/// themes' backdrop (off until a theme shows it) and a soft vignette, both covering its whole view.
void BuildCameraRig(GameObject& root);
/// The backdrop renderer of a camera rig, for the theme manager; null when there is none.
[[nodiscard]] Renderable* CameraRigBackdrop(const GameObject& rig);
/// The click plane the touches are projected on; placed at the top of the level and scaled to
/// (100, level height + 100, 1), it reaches from a little above the level to below its end.
void BuildClickMask(GameObject& root);

} // namespace bc
