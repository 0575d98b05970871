#include "levelgen/LevelStep.h"

#include "platform/Engine.h"
#include "platform/Transform.h"

namespace bc {

Vec3 LevelStep::EndPosition() const { return transform().position() - Vec3(0, m_Heigth, 0); }

void LevelStep::MoveMeUp2() { StartCoroutine(MoveUp()); }

Task LevelStep::MoveUp()
{
    co_await wait(0.5);
    const float startY = transform().position().y;
    const double start = engine().time().time();
    for (;;) {
        const float t = math::Clamp01(float(engine().time().time() - start));
        Vec3 p = transform().position();
        p.y = startY + 10.0f * t;
        transform().SetPosition(p);
        if (t >= 1.0f) break;
        co_await nextFrame();
    }
}

} // namespace bc
