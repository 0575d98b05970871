#pragma once
#include <cstddef>
#include <vector>

namespace bc {

/// The last `capacity` samples of a value over time (one per frame, say), for a debug graph.
/// Pushing never allocates once the buffer is full.
class DebugSeries {
public:
    explicit DebugSeries(size_t capacity = 240);

    void Push(float value);
    void Clear();
    [[nodiscard]] size_t Capacity() const { return m_values.size(); }
    /// Samples held, up to the capacity.
    [[nodiscard]] size_t Count() const { return m_count; }
    /// The i-th sample held, oldest first (i < Count()).
    [[nodiscard]] float At(size_t i) const;
    /// The newest sample, 0 when empty.
    [[nodiscard]] float Latest() const;
    /// Largest and mean sample held, 0 when empty.
    [[nodiscard]] float Max() const;
    [[nodiscard]] float Mean() const;

    /// The ring as stored and the slot of the oldest sample, for drawing without a copy (only the
    /// first Count() slots are meaningful until the ring is full).
    [[nodiscard]] const std::vector<float>& Ring() const { return m_values; }
    [[nodiscard]] size_t OldestSlot() const { return m_count < m_values.size() ? 0 : m_next; }

private:
    std::vector<float> m_values;
    size_t m_next = 0;
    size_t m_count = 0;
};

} // namespace bc
