#include "gameplay/RandomScale.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace bc {

void RandomScale::Start()
{
    // An angle is drawn and not used: the draws after it stay where the content expects them.
    (void)Random::Range(-180, 180);
    const float u = Random::Range(-4.0f, 4.0f);
    const float v = Random::Range(-2.0f, 2.0f);
    transform().Translate({u, 0, v});
    const float x = Random::Range(0.5f, 3.0f);
    const float y = Random::Range(0.25f, 1.5f);
    const float z = Random::Range(1.0f, 4.0f);
    transform().SetLocalScale({x, y, z});
}

} // namespace bc
