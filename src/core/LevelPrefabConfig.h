#pragma once
#include "platform/core/Engine.h"

#include <vector>

namespace bc {

/// The templates the layout copies, one per kind of level object.
struct LevelPrefabConfig {
    Template m_substractorPrefab;
    Template m_multiplicatorPrefab;
    Template m_multiplicatorOscillatePrefab;
    Template m_substractorOscillatePrefab;
    Template m_bumperPrefab;
    Template m_TeleporterObject;
    Template m_BucketObject;       ///< step bucket
    Template m_FinalBucketObject;  ///< final bucket of the normal ending
    Template m_FinalBreakableWall; ///< not used by the layout
    Template m_PachinkoEnding;     ///< final bucket of the pachinko ending
    Template m_LevelStepObject;    ///< empty step
    Template m_BreakableWallObject;
    Template m_PatchinkoPole;
    Template m_SpinningBlades;
    Template m_BallShrinkerPrefab;
    Template m_DestroyLostBall;
    Template m_Fond;      ///< background
    Template m_ClickMask; ///< touch area
    Template m_Wall;      ///< side wall
    Template m_Glisiere;  ///< slide
    Template m_PatternWall;
    Template m_multiplicatorMovablePrefab;
    Template m_pitStopObject;

    /// One field: its name, the kind of object its template must build ("step bucket"), the slot.
    struct Slot {
        const char* name;
        const char* kind;
        Template* value;
    };
    /// Every field, in declaration order (for loading and checking).
    [[nodiscard]] std::vector<Slot> Fields();
};

} // namespace bc
