#pragma once
#include "core/IntRange.h"

#include <string>
#include <vector>

namespace bc {

/// One level design: the sizes, number lists, ratios and ranges the procedural layout draws from.
/// Loaded from assets/levels.json; shared read-only by the level manager and the level objects.
struct LevelData {
    /// Name of the entry in its file, for messages ("regular[3]").
    std::string Name;

    /// Regular data: first level number it applies to. Special data: period in levels.
    int LevelIndex = 1;
    float Width = 15;          ///< playfield width, world units
    float HeightByStep = 20;   ///< height of the obstacle area of one step
    float HeightTopGap = 17;   ///< free height above a step's obstacles
    float HeightBottomGap = 2; ///< free height below a step's obstacles
    std::vector<int> MultiplicatorList;
    /// Its last entry is always used by a mystery multiplying gate on level 1.
    std::vector<int> MysteryMultiplicatorList;
    std::vector<int> SubstractorList;
    std::vector<int> MysterySubstractorList;
    std::vector<int> BreakableWallList; ///< goals a breakable wall can be given
    float RatioVerticalWall = 0;        ///< chance of a wall on each column separator of a row
    float RatioBifurcation = 0;         ///< chance that a row's wall continues slanted into the gap below
    float RatioBreakableWall = 0;       ///< chance that a subtracting gate becomes a breakable wall
    float RatioVariousBifurcation = 0;  ///< chance that a gap holds a pachinko zone or blades instead
    float RatioPatchinko = 0;           ///< within that, chance of the pachinko zone rather than blades
    float RatioObstacle = 0;            ///< chance that a cell of a row holds an obstacle
    float RatioSubstractor = 0;         ///< chance that an obstacle is a subtracting gate
    float RatioBumper = 0;              ///< chance that an obstacle of a step's last row is a bumper
    float RatioTeleporter = 0;          ///< chance that a step gets a pair of teleporters
    float RatioOscillate = 0;           ///< chance that a row (not the first) is one oscillating gate
    float RatioMystery = 0;             ///< chance that an obstacle is a mystery one
    int NbrMaxObstacleByLine = 3;
    int NbrMaxSubByStep = 1;
    int NbrMaxMysteryByStep = 1;
    bool DontPutBumperOnFirstStep = false;
    IntRange NbrStep;   ///< steps of a level
    IntRange NbrLine;   ///< rows of obstacles per step
    IntRange NbrColumn; ///< columns per step
};

} // namespace bc
