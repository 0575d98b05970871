/*
 * Builds a table that pairs the config's template slots with their names and a readable kind, so
 * that code which loads or checks templates can loop over them instead of naming the members. The
 * entries point into the config itself, so writing through a slot's value changes the config.
 */
#include "core/LevelPrefabConfig.h"

namespace bc {

// The list is valid only while this config stays alive at the same address; a copy of the config
// needs its own call. A new template member must be added here by hand, or loops over the list
// miss it.
std::vector<LevelPrefabConfig::Slot> LevelPrefabConfig::Fields()
{
    return {
        {"m_substractorPrefab", "subtracting gate", &m_substractorPrefab},
        {"m_multiplicatorPrefab", "multiplying gate", &m_multiplicatorPrefab},
        {"m_multiplicatorOscillatePrefab", "oscillating multiplying gate", &m_multiplicatorOscillatePrefab},
        {"m_substractorOscillatePrefab", "oscillating subtracting gate", &m_substractorOscillatePrefab},
        {"m_bumperPrefab", "bumper", &m_bumperPrefab},
        {"m_TeleporterObject", "teleporter", &m_TeleporterObject},
        {"m_BucketObject", "step bucket", &m_BucketObject},
        {"m_FinalBucketObject", "final bucket", &m_FinalBucketObject},
        {"m_FinalBreakableWall", "final breakable wall", &m_FinalBreakableWall},
        {"m_PachinkoEnding", "pachinko ending", &m_PachinkoEnding},
        {"m_LevelStepObject", "level step", &m_LevelStepObject},
        {"m_BreakableWallObject", "breakable wall", &m_BreakableWallObject},
        {"m_PatchinkoPole", "pachinko pole", &m_PatchinkoPole},
        {"m_SpinningBlades", "spinning blades", &m_SpinningBlades},
        {"m_BallShrinkerPrefab", "ball shrinker", &m_BallShrinkerPrefab},
        {"m_DestroyLostBall", "lost-ball catcher", &m_DestroyLostBall},
        {"m_Fond", "background", &m_Fond},
        {"m_ClickMask", "touch area", &m_ClickMask},
        {"m_Wall", "side wall", &m_Wall},
        {"m_Glisiere", "slide", &m_Glisiere},
        {"m_PatternWall", "pattern wall", &m_PatternWall},
        {"m_multiplicatorMovablePrefab", "movable multiplying gate", &m_multiplicatorMovablePrefab},
        {"m_pitStopObject", "pit stop", &m_pitStopObject},
    };
}

} // namespace bc
