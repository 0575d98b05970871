#pragma once

namespace bc {

/// What building a level produced.
struct LevelInfo {
    int NumberOfStep = 0;
};

} // namespace bc
