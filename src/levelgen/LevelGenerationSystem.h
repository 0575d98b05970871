#pragma once
#include "core/LevelInfo.h"

namespace bc {

/// Builds one level.
class LevelGenerationSystem {
public:
    virtual ~LevelGenerationSystem() = default;
    /// Builds the whole level into the scene and says what it built.
    virtual LevelInfo CreatLevel() = 0;
};

} // namespace bc
