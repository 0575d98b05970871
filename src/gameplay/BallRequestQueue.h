#pragma once
#include "gameplay/BallRequest.h"

#include <cassert>
#include <utility>
#include <vector>

namespace bc {

/// First-in first-out queue of ball requests over a ring buffer. Reserve the most requests that
/// can wait at once and pushing and popping never allocate; beyond that it grows.
class BallRequestQueue {
public:
    void Reserve(size_t capacity)
    {
        if (capacity > m_ring.size()) Regrow(capacity);
    }
    [[nodiscard]] size_t Count() const { return m_count; }
    [[nodiscard]] bool Empty() const { return m_count == 0; }
    [[nodiscard]] size_t Capacity() const { return m_ring.size(); }

    void Enqueue(BallRequest&& request)
    {
        if (m_count == m_ring.size()) Regrow(m_ring.empty() ? 16 : m_ring.size() * 2);
        m_ring[(m_head + m_count) % m_ring.size()] = std::move(request);
        ++m_count;
    }
    /// The oldest request; the queue must not be empty.
    BallRequest Dequeue()
    {
        assert(m_count > 0);
        BallRequest r = std::move(m_ring[m_head]);
        m_ring[m_head] = BallRequest();
        m_head = (m_head + 1) % m_ring.size();
        --m_count;
        return r;
    }
    void Clear()
    {
        while (!Empty())
            (void)Dequeue();
    }

private:
    void Regrow(size_t capacity)
    {
        std::vector<BallRequest> ring(capacity);
        for (size_t i = 0; i < m_count; ++i)
            ring[i] = std::move(m_ring[(m_head + i) % m_ring.size()]);
        m_ring = std::move(ring);
        m_head = 0;
    }

    std::vector<BallRequest> m_ring;
    size_t m_head = 0;
    size_t m_count = 0;
};

} // namespace bc
