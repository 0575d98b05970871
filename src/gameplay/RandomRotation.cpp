/*
 * Draws one whole-degree angle at start and replaces the object's rotation with it.
 */
#include "gameplay/RandomRotation.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace bc {

void RandomRotation::Start()
{
    transform().SetRotation(float(Random::Range(-180, 180)));
}

} // namespace bc
