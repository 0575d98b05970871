#pragma once

namespace bc {

class GameObject;
struct FlagDesign;

/// Draws a flag inside an interface element, 2 units in from its edges (its own picture frames it): the field
/// or its stripes, then its shapes, as child images clipped to the element. Replaces what an earlier call
/// drew there.
namespace FlagPicture {
void Build(GameObject& holder, const FlagDesign& design);
} // namespace FlagPicture

} // namespace bc
