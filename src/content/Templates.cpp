#include "content/Templates.h"

#include "content/TemplatesBuckets.h"

namespace bc {

const TemplateRegistry& LevelTemplates()
{
    static const TemplateRegistry registry = {
        {"LevelStep", BuildLevelStep},
        {"Wall", BuildWall},
        {"Glissiere", BuildGlissiere},
        {"PatternWall", BuildPatternWall},
        {"BallBucket", BuildBallBucket},
        {"FinalBucket", BuildFinalBucket},
        {"PachinkoEnding", BuildPachinkoEnding},
        {"FinalBreakableWall", BuildFinalBreakableWall},
        {"BallShrinker", BuildBallShrinker},
        {"DestroyLostBall", BuildDestroyLostBall},
        {"Fond", BuildFond},
        {"ClickMask", BuildClickMask},
        {"PitStop", BuildPitStop},
        {"Multiplicator", BuildMultiplicator},
        {"Substractor", BuildSubstractor},
        {"MultiplicatorOscillate", BuildMultiplicatorOscillate},
        {"SubstractorOscillate", BuildSubstractorOscillate},
        {"MultiplicatorMovable", BuildMultiplicatorMovable},
        {"Bumper", BuildBumper},
        {"Teleporter", BuildTeleporter},
        {"BreakableWall", BuildBreakableWall},
        {"PatchinkoPole", BuildPatchinkoPole},
        {"SpinningBlades", BuildSpinningBlades},
    };
    return registry;
}

} // namespace bc
