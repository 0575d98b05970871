/*
 * Turns the gates in view into a horizontal position to pour from. Score weighs one position and
 * ChooseTargetX scans the travel for the best; PlanTarget shifts a chosen position round the
 * travel, and AimErrorDraw supplies a repeatable random deviation for the caller to scale. No
 * state is kept between calls.
 */
#include "tools/AutoplayStrategy.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bc {

float AutoplayStrategy::Score(const std::vector<GateView>& gates, float x, float spread)
{
    float score = 0;
    const float lo = x - spread, hi = x + spread;
    for (const GateView& g : gates) {
        const float overlap = std::max(0.0f, std::min(hi, g.xMax) - std::max(lo, g.xMin));
        // Also guards the division below: a spread of zero gives no overlap, so hi - lo is never a
        // zero divisor.
        if (overlap <= 0) continue;
        const float share = overlap / (hi - lo);
        // A multiplier's worth grows with its value but a stream seldom takes every copy; a
        // subtracting gate costs its value out of a few dozen balls.
        if (g.hidden)
            score += share * kHiddenWorth;
        else
            score += g.multiplies ? share * std::log2(float(std::max(g.value, 1)))
                                  : -share * float(g.value) / 8.0f;
    }
    return score;
}

float AutoplayStrategy::ChooseTargetX(const std::vector<GateView>& gates, float minX, float maxX,
                                      float currentX, float spread, float step)
{
    if (maxX < minX) std::swap(minX, maxX);
    float best = std::clamp(currentX, minX, maxX);
    float bestScore = Score(gates, best, spread);
    // step must be positive for the loop to advance; the tolerance lets x still reach maxX after
    // rounding.
    for (float x = minX; x <= maxX + 1e-4f; x += step) {
        const float s = Score(gates, x, spread);
        // Strictly better, or as good and closer to where the bucket already is.
        if (s > bestScore + 1e-4f ||
            (std::abs(s - bestScore) <= 1e-4f && std::abs(x - currentX) < std::abs(best - currentX))) {
            best = x;
            bestScore = s;
        }
    }
    return best;
}

float AutoplayStrategy::PlanTarget(float chosen, float minX, float maxX, int plan, int plans, int step)
{
    if (maxX < minX) std::swap(minX, maxX);
    const float range = maxX - minX;
    if (plans < 2 || plan <= 0 || range <= 0) return chosen;
    // 64-bit arithmetic keeps the product from overflowing int. Plan 3 of 4 in step 1 gives 3 * 2
    // mod 4 = 2, half the travel: a target at 0.75 of it becomes 1.25 and wraps to 0.25.
    const int shift = int((int64_t(plan) * (int64_t(std::max(step, 0)) + 1)) % plans);
    if (shift == 0) return chosen;
    float f = (std::clamp(chosen, minX, maxX) - minX) / range + float(shift) / float(plans);
    f -= std::floor(f);
    return minX + f * range;
}

float AutoplayStrategy::AimErrorDraw(uint64_t seed, int level, int step)
{
    uint64_t state = seed;
    state = Random::SplitMix64(state) ^ uint64_t(uint32_t(level));
    state = Random::SplitMix64(state) ^ uint64_t(uint32_t(step));
    // Box-Muller over two uniform draws in (0, 1].
    const double u1 = (double(Random::SplitMix64(state) >> 11) + 1.0) / 9007199254740992.0;
    const double u2 = double(Random::SplitMix64(state) >> 11) / 9007199254740992.0;
    return float(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

} // namespace bc
