#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class BreakableWallPart;
class GameObject;
class Transform;

/// Laying the pieces of a breakable floor across a wall and keeping them joined end to end, for
/// the obstacle wall and the final bucket's wall alike (SaggingWall sags and bursts them).
namespace WallPartChain {

/// What a wall of a single piece does with its caps: the obstacle wall keeps the right one, the
/// final bucket's wall hides both.
enum class LonePiece { KeepsRightCap, HidesBothCaps };

/// A piece closer than this to its target has no direction to turn to (world units).
inline constexpr float kMinLength = 1e-6f;

/// One piece per whole unit of width; none for a wall narrower than one unit.
[[nodiscard]] int PartCount(float largeur);

/// World position of piece `i` of `count` on a wall `largeur` wide centred on `centre`: the pieces
/// start evenly spaced from the wall's left end.
[[nodiscard]] Vec3 PartPosition(Vec3 centre, float largeur, int i, int count);

/// Hides `templatePiece` (may be null) and lays PartCount(largeur) copies of `partTemplate` across
/// `wall`, under the template piece's parent (under `wall` without one), at no rotation and shown.
/// The first piece hides its left cap, the last its right cap (a lone piece as `lone` says).
/// Returns the pieces left to right; a copy without a BreakableWallPart is left out.
[[nodiscard]] std::vector<Ref<BreakableWallPart>>
Lay(GameObject& wall, GameObject* templatePiece, const Template& partTemplate, float largeur, LonePiece lone);

/// Turns `part` so that its x axis points from `from` (where the piece stands or is heading) at
/// `target` and stretches it to reach it: its world scale becomes (distance, `hauteur`) whatever its
/// parent's scale. A piece (almost) on its target keeps its rotation and shrinks to that length.
void Align(Transform& part, Vec3 from, Vec3 target, float hauteur);

/// Aligns every piece, from `positions[i]` (one per piece), on the next one and the last (or one
/// whose next is gone) on `rightEnd`, so the pieces form one chain whatever their heights.
void AlignAll(const std::vector<Ref<BreakableWallPart>>& parts, const std::vector<Vec3>& positions,
              Vec3 rightEnd, float hauteur);

} // namespace WallPartChain

} // namespace bc
