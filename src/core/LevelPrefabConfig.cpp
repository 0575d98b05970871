#include "core/LevelPrefabConfig.h"

namespace bc {

std::vector<std::pair<const char*, Template*>> LevelPrefabConfig::Fields()
{
    return {
        {"m_substractorPrefab", &m_substractorPrefab},
        {"m_multiplicatorPrefab", &m_multiplicatorPrefab},
        {"m_multiplicatorOscillatePrefab", &m_multiplicatorOscillatePrefab},
        {"m_substractorOscillatePrefab", &m_substractorOscillatePrefab},
        {"m_bumperPrefab", &m_bumperPrefab},
        {"m_TeleporterObject", &m_TeleporterObject},
        {"m_BucketObject", &m_BucketObject},
        {"m_FinalBucketObject", &m_FinalBucketObject},
        {"m_FinalBreakableWall", &m_FinalBreakableWall},
        {"m_PachinkoEnding", &m_PachinkoEnding},
        {"m_LevelStepObject", &m_LevelStepObject},
        {"m_BreakableWallObject", &m_BreakableWallObject},
        {"m_PatchinkoPole", &m_PatchinkoPole},
        {"m_SpinningBlades", &m_SpinningBlades},
        {"m_BallShrinkerPrefab", &m_BallShrinkerPrefab},
        {"m_DestroyLostBall", &m_DestroyLostBall},
        {"m_Fond", &m_Fond},
        {"m_ClickMask", &m_ClickMask},
        {"m_Wall", &m_Wall},
        {"m_Glisiere", &m_Glisiere},
        {"m_PatternWall", &m_PatternWall},
        {"m_multiplicatorMovablePrefab", &m_multiplicatorMovablePrefab},
        {"m_pitStopObject", &m_pitStopObject},
    };
}

} // namespace bc
