/*
 * Adds the side walls as children of the gate, so they travel with it; a gate of height 2 at y = 0
 * gets walls from -1.2 to 1.2.
 */
#include "gameplay/MovingGateWalls.h"

#include "levelgen/PatternWall.h"
#include "platform/core/GameObject.h"

namespace bc {

void BuildMovingGateWalls(GameObject& gate, const Template& patternWall, float height)
{
    if (!patternWall) return;
    const Vec3 p = gate.transform().position();
    for (float side : {-2.0f, 2.0f}) {
        GameObject& wall = gate.engine().Instantiation(patternWall, p, 0, &gate);
        if (PatternWall* pw = wall.GetComponent<PatternWall>())
            pw->Init(p + Vec3(side, -height / 2 - 0.2f, 0), p + Vec3(side, height / 2 + 0.2f, 0), 0.5f);
    }
}

} // namespace bc
