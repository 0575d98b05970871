#pragma once
#include "core/LevelContent.h"
#include "platform/core/Engine.h"

namespace bc {

/// Every level template by the name level_config.json gives it.
[[nodiscard]] const TemplateRegistry& LevelTemplates();

// The level's frame: steps, walls, slides and the objects around them (buckets and endings are in
// TemplatesBuckets.h).
void BuildLevelStep(GameObject& root);
void BuildWall(GameObject& root);
void BuildGlissiere(GameObject& root);
void BuildPatternWall(GameObject& root);
void BuildBallShrinker(GameObject& root);
void BuildDestroyLostBall(GameObject& root);
void BuildFond(GameObject& root);
void BuildPitStop(GameObject& root);

// Gates and special obstacles.
void BuildMultiplicator(GameObject& root);
void BuildSubstractor(GameObject& root);
void BuildMultiplicatorOscillate(GameObject& root);
void BuildSubstractorOscillate(GameObject& root);
void BuildMultiplicatorMovable(GameObject& root);
void BuildBumper(GameObject& root);
void BuildTeleporter(GameObject& root);
void BuildBreakableWall(GameObject& root);
void BuildPatchinkoPole(GameObject& root);
void BuildSpinningBlades(GameObject& root);

} // namespace bc
