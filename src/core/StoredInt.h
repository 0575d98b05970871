#pragma once
#include <climits>

namespace bc {

/// Checked reads of the ints the game keeps in the settings store. A stored value can be anything
/// (an old build, a hand-edited file, a wrapped counter): one out of range is put back to a sane
/// value with a warning naming the key, so play never starts from it.
class StoredInt {
public:
    /// The stored int under `key` (`def` when absent). A value outside min..max is replaced by
    /// `def` in the store, with a warning.
    [[nodiscard]] static int Read(const char* key, int def, int min, int max = INT_MAX);
    /// a + b, held at the ends of the int range instead of wrapping.
    [[nodiscard]] static int SaturatingAdd(int a, int b);
};

} // namespace bc
