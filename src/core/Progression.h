#pragma once

namespace bc {

/// Level number and world counters, kept in the settings store.
class Progression {
public:
    static constexpr int c_DefaultLevel = 1;
    /// Highest level (and world) number a stored value may hold; beyond it the store is not trusted.
    static constexpr int c_MaxLevel = 100000;

    /// Current level number, from 1; stores 1 on first read, and on a read out of 1..c_MaxLevel.
    static int Level();
    static void SetLevel(int value);
    static int LevelInsideWorld();
    static void SetLevelInsideWorld(int value);
    static int World();
    static void SetWorld(int value);
    /// 5 for world 1 rising to 8 from world 7 on.
    static int NbrLevelInThisWorld();

    static void LevelUp();
    static void WorldUp();
    static void ResetLevel();
};

} // namespace bc
