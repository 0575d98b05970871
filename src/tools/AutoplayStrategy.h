#pragma once
#include <cstdint>
#include <vector>

namespace bc {

/// What the autoplayer sees of one gate below its bucket.
struct GateView {
    float xMin = 0, xMax = 0; ///< horizontal span, world units
    float y = 0;              ///< height of the gate
    bool multiplies = true;   ///< an "X n" gate, else a "-n" gate
    int value = 1;
    bool hidden = false; ///< a mystery gate still under its cover: kind and value unknown
};

/// Chooses where to hold the bucket while it pours: over the best multiplying gates, away from the
/// subtracting ones. Pure: the same gates give the same answer.
class AutoplayStrategy {
public:
    /// spread: half-width of the stream of balls at the gates; step: resolution of the search.
    static float ChooseTargetX(const std::vector<GateView>& gates, float minX, float maxX, float currentX,
                               float spread = 0.8f, float step = 0.25f);
    /// What a covered gate is worth to the player: a gamble they take, half an X2's worth. On the
    /// first level a covered gate is always the biggest multiplier, which teaches players to try them.
    static constexpr float kHiddenWorth = 0.5f;
    /// The value of pouring at x (higher is better).
    static float Score(const std::vector<GateView>& gates, float x, float spread);
    /// Where aim plan `plan` of `plans` holds the bucket in step `step` (from 0), given the target the
    /// strategy chose: moved by ((plan x (step + 1)) mod plans) / plans of the travel [minX, maxX],
    /// wrapping round its ends. Plan 0 is the chosen target itself; over one step the plans take
    /// evenly spaced positions across the travel.
    static float PlanTarget(float chosen, float minX, float maxX, int plan, int plans, int step);
    /// How far a person's finger stops from the spot they meant, in units of their aim error: a draw
    /// from the standard normal distribution fixed by the seed, the level and the step (the game's
    /// own generator is left alone).
    static float AimErrorDraw(uint64_t seed, int level, int step);
};

} // namespace bc
