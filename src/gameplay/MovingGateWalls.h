#pragma once
#include "platform/core/Engine.h"

namespace bc {

class GameObject;

/// The two side walls of a 4-unit oscillating or movable gate of height `height`: pattern walls
/// at x = ±2 from the gate, 0.2 taller than it at each end, 0.5 thick, children of the gate.
void BuildMovingGateWalls(GameObject& gate, const Template& patternWall, float height);

} // namespace bc
