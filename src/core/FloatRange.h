#pragma once

namespace bc {

/// An inclusive range of reals, as level data gives them.
struct FloatRange {
    float Min = 0;
    float Max = 0;

    /// Bounds 0..0; draws nothing (the form content is loaded in).
    FloatRange() = default;
    /// Sets the bounds and draws SavedValue: one draw of the engine generator.
    FloatRange(float _min, float _max);

    [[nodiscard]] float SavedValue() const { return m_savedValue; }
    /// A uniform real in Min..Max, both included; one draw.
    [[nodiscard]] float ValueInRange() const;
    /// Draws a value; keeps it in SavedValue when `_save`.
    float GetValue(bool _save);

    /// Bounds 0.0 and 1.0; its saved value is drawn once, on first use.
    static const FloatRange& Range01();

private:
    float m_savedValue = 0;
};

} // namespace bc
