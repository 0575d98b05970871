/*
 * Runs one advert at a time: Open starts the countdown, Tick lowers it, and Close reports the
 * result to the callback.
 */
#include "platform/detail/StandInAdvert.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace bc {

void StandInAdvert::Open(Kind kind, std::string placement, std::function<void(bool watched)> onClosed)
{
    assert(!m_open && "one stand-in advert at a time");
    m_open = true;
    m_kind = kind;
    m_placement = std::move(placement);
    m_remaining = kCountdownSeconds;
    m_onClosed = std::move(onClosed);
}

void StandInAdvert::Tick(double realSeconds)
{
    if (!m_open || realSeconds <= 0) return;
    m_remaining = std::max(0.0, m_remaining - realSeconds);
}

bool StandInAdvert::Close()
{
    if (!CanClose()) return false;
    // Read before m_open is cleared, since Watched is false for a closed advert.
    const bool watched = Watched();
    m_open = false;
    // Cleared before the call: the handler may open the next advert.
    auto onClosed = std::exchange(m_onClosed, nullptr);
    if (onClosed) onClosed(watched);
    return true;
}

int StandInAdvert::CountdownShown() const
{
    // The subtraction absorbs rounding residue: 1.0000000001 shows 1, not 2.
    return int(std::ceil(m_remaining - 1e-9));
}

} // namespace bc
