#pragma once

namespace bc {

/// An inclusive range of whole numbers, as level data gives them (both bounds can come out).
struct IntRange {
    int Min = 0;
    int Max = 0;

    /// Bounds 0..0; draws nothing (the form content is loaded in).
    IntRange() = default;
    /// Sets the bounds and draws SavedValue: one draw of the engine generator.
    IntRange(int _min, int _max);

    /// The value kept by the constructor or by GetValue(true).
    [[nodiscard]] int SavedValue() const { return m_savedValue; }
    /// A uniform integer in Min..Max, both included; one draw.
    [[nodiscard]] int ValueInRange() const;
    /// Draws a value; keeps it in SavedValue when `_save`.
    int GetValue(bool _save);

    /// Bounds 0 and 1; its saved value is drawn once, on first use.
    static const IntRange& Range01();

private:
    int m_savedValue = 0;
};

} // namespace bc
