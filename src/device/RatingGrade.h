#pragma once

namespace bc::Tasbrin::Analysis::Optimization {

/// A three-step scale for one device fact: a value reaching `high` earns 3 points, `mid` 2, `low` 1,
/// anything less 0. The processor and graphics ratings add up the points of their facts.
struct RatingGrade {
    static constexpr int HIGH_POINT = 3, MID_POINT = 2, LOW_POINT = 1, NO_POINT = 0;

    int high = 0;
    int mid = 0;
    int low = 0;

    [[nodiscard]] constexpr int Points(int value) const
    {
        if (value >= high) return HIGH_POINT;
        if (value >= mid) return MID_POINT;
        if (value >= low) return LOW_POINT;
        return NO_POINT;
    }
};

} // namespace bc::Tasbrin::Analysis::Optimization
