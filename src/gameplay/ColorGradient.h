#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace bc {

/// Colours along 0..1, blended linearly between keys (sorted by time).
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color;
    };
    std::vector<Key> keys;

    /// The colour at `t` (clamped to the first and last keys); white without keys.
    [[nodiscard]] Color Evaluate(float t) const
    {
        if (keys.empty()) return Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                const float span = b.time - a.time;
                return math::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
            }
        return keys.back().color;
    }
};

} // namespace bc
