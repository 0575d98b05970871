#include "platform/input/ScriptedPointer.h"

#include <algorithm>

namespace bc {

ScriptedPointer& ScriptedPointer::Add(double time, PointerAction action, Vec2 position)
{
    // Kept sorted by time; after the equal times, so same-time actions stay in call order.
    auto at = std::upper_bound(m_steps.begin(), m_steps.end(), time,
                               [](double t, const Step& s) { return t < s.time; });
    m_steps.insert(at, Step{time, action, position});
    return *this;
}

ScriptedPointer& ScriptedPointer::Drag(double start, double duration, Vec2 from, Vec2 to, int moves,
                                       bool lift)
{
    Press(start, from);
    const int n = std::max(1, moves);
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        Move(start + duration * f, math::Lerp(from, to, f));
    }
    if (lift) Lift(start + duration, to);
    return *this;
}

} // namespace bc
