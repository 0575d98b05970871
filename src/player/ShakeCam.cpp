#include "player/ShakeCam.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/PerlinNoise.h"

namespace bc {

void ShakeCam::Start()
{
    coefShake = 0;
}

void ShakeCam::Update()
{
    GameObject* node = N_Shake.Get();
    const Time& time = engine().time();
    if (coefShake > 0) {
        // Real seconds, not game seconds: the speed-up must not cut a shake short.
        coefShake -= time.unscaledDeltaTime();
        const float scale = time.timeScale();
        // The noise runs at the same pace whatever the time scale (real time while it is paused).
        const float t = scale > 0 ? static_cast<float>(time.time() / scale)
                                  : static_cast<float>(time.realtimeSinceStartup());
        const float amplitude = math::LerpClamped(0, 2, coefShake);
        const float a = PerlinNoise::Noise(5 * t, 0);
        const float b = PerlinNoise::Noise(5 * t, 21);
        if (node) node->transform().SetLocalPosition({(a - 0.5f) * amplitude, (b - 0.5f) * amplitude, 0});
    } else {
        coefShake = 0;
        if (node) node->transform().SetLocalPosition({0, 0, 0});
    }
}

} // namespace bc
