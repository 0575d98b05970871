/*
 * Reads ints from the settings store through a range check that also repairs the stored value, and
 * forwards saturating addition to the math helpers.
 */
#include "core/StoredInt.h"

#include "core/SettingsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

#include <string>

namespace bc {

int StoredInt::Read(const char* key, int def, int min, int max)
{
    SettingsStore& s = Prefs();
    const int value = s.GetInt(key, def);
    if (value >= min && value <= max) return value;
    Log::Warning("Stored \"" + std::string(key) + "\" = " + std::to_string(value) + " is out of range " +
                 std::to_string(min) + ".." + std::to_string(max) + ": reset to " + std::to_string(def));
    // Written back so that the next read passes quietly, provided def itself lies within min..max.
    s.SetInt(key, def);
    return def;
}

int StoredInt::SaturatingAdd(int a, int b)
{
    return math::SaturatingAdd(a, b);
}

} // namespace bc
