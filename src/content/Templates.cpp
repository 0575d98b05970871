/*
 * Lists the level templates by name, pairing each with the function that builds it and a label for
 * its kind of object. A template is found by its key and built through the function beside it, so
 * adding one means adding a row here.
 */
#include "content/Templates.h"

#include "content/TemplatesBuckets.h"

namespace bc {

// The registry is a local static: it is filled on the first call, and later calls return the same
// object, so the reference stays valid between calls. Labels separate even close relatives: "side
// wall" and "pattern wall" are different kinds.
const TemplateRegistry& LevelTemplates()
{
    // Each with the kind of object it builds: a prefab slot only takes a template of its own kind.
    static const TemplateRegistry registry = {
        {"LevelStep", {BuildLevelStep, "level step"}},
        {"Wall", {BuildWall, "side wall"}},
        {"Glissiere", {BuildGlissiere, "slide"}},
        {"PatternWall", {BuildPatternWall, "pattern wall"}},
        {"BallBucket", {BuildBallBucket, "step bucket"}},
        {"FinalBucket", {BuildFinalBucket, "final bucket"}},
        {"PachinkoEnding", {BuildPachinkoEnding, "pachinko ending"}},
        {"FinalBreakableWall", {BuildFinalBreakableWall, "final breakable wall"}},
        {"BallShrinker", {BuildBallShrinker, "ball shrinker"}},
        {"DestroyLostBall", {BuildDestroyLostBall, "lost-ball catcher"}},
        {"Fond", {BuildFond, "background"}},
        {"ClickMask", {BuildClickMask, "touch area"}},
        {"PitStop", {BuildPitStop, "pit stop"}},
        {"Multiplicator", {BuildMultiplicator, "multiplying gate"}},
        {"Substractor", {BuildSubstractor, "subtracting gate"}},
        {"MultiplicatorOscillate", {BuildMultiplicatorOscillate, "oscillating multiplying gate"}},
        {"SubstractorOscillate", {BuildSubstractorOscillate, "oscillating subtracting gate"}},
        {"MultiplicatorMovable", {BuildMultiplicatorMovable, "movable multiplying gate"}},
        {"Bumper", {BuildBumper, "bumper"}},
        {"Teleporter", {BuildTeleporter, "teleporter"}},
        {"BreakableWall", {BuildBreakableWall, "breakable wall"}},
        {"PatchinkoPole", {BuildPatchinkoPole, "pachinko pole"}},
        {"SpinningBlades", {BuildSpinningBlades, "spinning blades"}},
    };
    return registry;
}

} // namespace bc
