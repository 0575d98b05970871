/*
 * Produces the game's random numbers from one shared state. InitState spreads a 64-bit seed over
 * the four state words, and both Range forms and Value draw through NextU32, so the order of calls
 * decides what each caller gets.
 */
#include "platform/core/Random.h"

namespace bc {

namespace {
// Static by design: the engine has exactly one generator.
Random::State g_state{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x6A09E667u}};

uint32_t Rotl(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

} // namespace

uint64_t Random::SplitMix64(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::InitState(uint64_t seed)
{
    uint64_t x = seed;
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    g_state = {{uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)}};
    // An all-zero state would only ever produce zeros, so one bit is forced on.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextU32()
{
    uint32_t* s = g_state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] is changed below; the order of these updates defines the sequence.
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    // An empty range returns without using up a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits so that extreme bounds don't overflow. For Range(-2, 3) the span is 5,
    // and a draw of 0x80000000 gives r = 2, hence 0.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift keeps the draw to one number and is unbiased enough for game ranges.
    const uint64_t r = (uint64_t(NextU32()) * span) >> 32;
    return int(int64_t(minInclusive) + int64_t(r));
}

float Random::Value()
{
    // A float holds 24-bit integers exactly; dividing by the largest of them lets the result reach
    // 1.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    // Uses up a draw even when both bounds are equal, unlike the integer form.
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random::State Random::GetState()
{
    return g_state;
}
void Random::SetState(const State& state)
{
    g_state = state;
}

} // namespace bc
