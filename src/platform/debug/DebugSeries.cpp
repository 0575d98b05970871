/*
 * Keeps the newest samples in a ring of fixed size: Push overwrites the slot at m_next, and the
 * readers count m_count samples on from the oldest slot.
 */
#include "platform/debug/DebugSeries.h"

#include <algorithm>
#include <cassert>

namespace bc {

// At least one slot, since the ring arithmetic takes remainders by the size.
DebugSeries::DebugSeries(size_t capacity) : m_values(std::max<size_t>(capacity, 1), 0.0f) {}

void DebugSeries::Push(float value)
{
    m_values[m_next] = value;
    // With 3 slots, the fourth push lands in slot 0 and leaves m_next at 1, now the oldest.
    m_next = (m_next + 1) % m_values.size();
    m_count = std::min(m_count + 1, m_values.size());
}

void DebugSeries::Clear()
{
    m_next = 0;
    m_count = 0;
}

float DebugSeries::At(size_t i) const
{
    assert(i < m_count);
    return m_values[(OldestSlot() + i) % m_values.size()];
}

float DebugSeries::Latest() const
{
    // Adding the size first keeps the unsigned subtraction from wrapping: m_next 0 of 4 gives slot
    // 3.
    return m_count == 0 ? 0.0f : m_values[(m_next + m_values.size() - 1) % m_values.size()];
}

float DebugSeries::Max() const
{
    float best = 0;
    // Starts from the first sample rather than 0, so all-negative samples give a negative maximum.
    for (size_t i = 0; i < m_count; ++i)
        best = i == 0 ? At(i) : std::max(best, At(i));
    return best;
}

float DebugSeries::Mean() const
{
    if (m_count == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < m_count; ++i)
        sum += At(i);
    return float(sum / double(m_count));
}

} // namespace bc
