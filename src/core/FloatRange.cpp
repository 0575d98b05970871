/*
 * Draws uniform reals between two bounds and can keep one for later reading.
 */
#include "core/FloatRange.h"

#include "platform/core/Random.h"

namespace bc {

FloatRange::FloatRange(float _min, float _max) : Min(_min), Max(_max)
{
    m_savedValue = ValueInRange();
}

float FloatRange::ValueInRange() const
{
    return Random::Range(Min, Max);
}

float FloatRange::GetValue(bool _save)
{
    // The draw happens whether or not it is kept, so _save never changes how far the generator
    // advances.
    const float v = ValueInRange();
    if (_save) m_savedValue = v;
    return v;
}

const FloatRange& FloatRange::Range01()
{
    static const FloatRange range(0.0f, 1.0f);
    return range;
}

} // namespace bc
