#pragma once

namespace bc {

/// Classic 2D gradient noise, returning values in roughly 0..1 (0.5 at integer points).
class PerlinNoise {
public:
    static float Noise(float x, float y);
};

} // namespace bc
