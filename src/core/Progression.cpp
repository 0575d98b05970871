/*
 * Reads and writes the level and world counters straight from the settings store, with no cached
 * copy. The range is checked on reading, not by the setters.
 */
#include "core/Progression.h"

#include "core/SettingsKeys.h"
#include "core/StoredInt.h"
#include "platform/core/Math.h"

#include <cmath>

namespace bc {

namespace {
int ReadStoringDefault(const char* key, int def)
{
    SettingsStore& s = Prefs();
    if (!s.HasKey(key)) s.SetInt(key, def);
    return StoredInt::Read(key, def, 1, Progression::c_MaxLevel);
}
} // namespace

int Progression::Level()
{
    return ReadStoringDefault(SettingsKeys::Level, c_DefaultLevel);
}
void Progression::SetLevel(int value)
{
    Prefs().SetInt(SettingsKeys::Level, value);
}
int Progression::LevelInsideWorld()
{
    return ReadStoringDefault(SettingsKeys::LevelInsideWorld, 1);
}
void Progression::SetLevelInsideWorld(int value)
{
    Prefs().SetInt(SettingsKeys::LevelInsideWorld, value);
}
int Progression::World()
{
    return ReadStoringDefault(SettingsKeys::World, 1);
}
void Progression::SetWorld(int value)
{
    Prefs().SetInt(SettingsKeys::World, value);
}

// Interpolates from 5 to 8 over worlds 1 to 7 and rounds down: world 4 gives t = 0.5, then 6.5, so
// 6 levels. From world 7 on, t is held at 1.
int Progression::NbrLevelInThisWorld()
{
    const float t = math::Clamp01(float(World() - 1) / 6.0f);
    return int(std::floor(math::Lerp(5.0f, 8.0f, t)));
}

void Progression::LevelUp()
{
    // Held at the bound: one more would read back as out of range and start over at level 1.
    const int level = Level();
    if (level < c_MaxLevel) SetLevel(level + 1);
}
// LevelInsideWorld is left as it is, so a caller that wants it restarted must set it.
void Progression::WorldUp()
{
    const int world = World();
    if (world < c_MaxLevel) SetWorld(world + 1);
}
void Progression::ResetLevel()
{
    SetLevel(1);
}

} // namespace bc
