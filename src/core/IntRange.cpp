/*
 * Draws whole numbers from an inclusive range and can keep one for later.
 */
#include "core/IntRange.h"

#include "platform/core/Random.h"

namespace bc {

IntRange::IntRange(int _min, int _max) : Min(_min), Max(_max)
{
    m_savedValue = ValueInRange();
}

int IntRange::ValueInRange() const
{
    // The upper bound is exclusive, so 0..1 asks for Range(0, 2).
    return Random::Range(Min, Max + 1);
}

int IntRange::GetValue(bool _save)
{
    const int v = ValueInRange();
    if (_save) m_savedValue = v;
    return v;
}

const IntRange& IntRange::Range01()
{
    static const IntRange range(0, 1);
    return range;
}

} // namespace bc
