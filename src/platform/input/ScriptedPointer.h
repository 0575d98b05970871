#pragma once
#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace bc {

/// What the primary pointer does.
enum class PointerAction {
    Press, // finger down (or left button)
    Move,  // finger or mouse moved
    Lift,  // finger up
};

/// A timed list of pointer actions, for tests, the autoplayer and replays. Times are seconds of
/// real time after the script starts playing (Input::Play); positions are screen pixels.
/// Actions with equal times keep the order they were added in.
class ScriptedPointer {
public:
    struct Step {
        double time = 0;
        PointerAction action = PointerAction::Move;
        Vec2 position;
    };

    ScriptedPointer& Press(double time, Vec2 screen) { return Add(time, PointerAction::Press, screen); }
    ScriptedPointer& Move(double time, Vec2 screen) { return Add(time, PointerAction::Move, screen); }
    ScriptedPointer& Lift(double time, Vec2 screen) { return Add(time, PointerAction::Lift, screen); }
    /// A press at `from` at `start`, `moves` evenly spaced moves reaching `to` at
    /// start + duration, and, when `lift`, a lift there at that moment.
    ScriptedPointer& Drag(double start, double duration, Vec2 from, Vec2 to, int moves = 10,
                          bool lift = true);

    [[nodiscard]] const std::vector<Step>& steps() const { return m_steps; }
    [[nodiscard]] bool empty() const { return m_steps.empty(); }
    /// Time of the last action.
    [[nodiscard]] double duration() const { return m_steps.empty() ? 0.0 : m_steps.back().time; }

    /// Gives out, in order, every action due at `elapsed` seconds and not given yet (a
    /// microsecond early counts, as frame times add up in single precision).
    template <class F> void TakeDue(double elapsed, F&& f)
    {
        while (m_next < m_steps.size() && m_steps[m_next].time <= elapsed + 1e-6)
            f(m_steps[m_next++]);
    }
    [[nodiscard]] bool Finished() const { return m_next >= m_steps.size(); }
    /// Plays again from the first action.
    void Rewind() { m_next = 0; }

private:
    ScriptedPointer& Add(double time, PointerAction action, Vec2 position);

    std::vector<Step> m_steps;
    size_t m_next = 0;
};

} // namespace bc
