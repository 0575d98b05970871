#pragma once

namespace bc {

/// Sizes shared by every level: buckets, first balls.
struct LevelGlobalInfoConfig {
    float m_LargeurBucket = 3;  ///< width of every step bucket and of the final bucket
    float m_HauteurBucket = 3;  ///< height of those buckets
    float m_RadiusBall = 0.75f; ///< vertical spacing of the first balls
    int m_NbrFirstBalls = 3;    ///< balls dropped into the first bucket when a level is built
};

} // namespace bc
