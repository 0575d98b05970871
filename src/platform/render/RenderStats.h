#pragma once
#include <cstdint>

namespace bc {

/// What the drawing device drew in the last frame.
struct DeviceStats {
    uint64_t polygons = 0;
    uint64_t triangles = 0;
    uint64_t bitmaps = 0;
};

/// Counts of the last frame drawn.
struct RenderStats {
    uint64_t frames = 0; ///< frames drawn since start
    int drawn = 0;       ///< world drawables drawn (per camera)
    int culled = 0;      ///< world drawables skipped as out of view
    int canvases = 0;    ///< screen canvases drawn
    DeviceStats device;
};

} // namespace bc
