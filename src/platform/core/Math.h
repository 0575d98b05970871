/*
 * Supplies the small value types and scalar helpers for positions, scales, colours and
 * interpolation. The types are plain values whose operators return new copies, apart from the
 * compound assignments, which change the object in place. The helpers in math build on one
 * another: the vector and colour Lerp overloads apply the scalar formula to each component, and
 * the clamped forms go through Clamp01.
 */
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace bc {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 180 gives kPi.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance, so results of different calculations may differ in the
    // last bits and compare unequal.
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the other side is squared
    // too.
    [[nodiscard]] constexpr float SqrLength() const { return x * x + y * y; }
    [[nodiscard]] Vec2 Normalized() const
    {
        float l = Length();
        // (3, 4) has length 5 and becomes (0.6, 0.8). A vector no longer than 1e-6 gives zero
        // rather than a division by almost nothing, so callers can't rely on a result of length 1.
        return l > 1e-6f ? *this / l : Vec2{};
    }
    [[nodiscard]] static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts to a Vec3 with z 0 wherever one is expected.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // Multiplies component by component; this is neither a dot nor a cross product.
    [[nodiscard]] static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

/// Linear RGBA colour, components in 0..1.
struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    /// From 0xRRGGBB (alpha 1).
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f)
    {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r 1, g 128/255
        // (about 0.502) and b 0. Bits above the low 24 are ignored; alpha comes only from the
        // parameter.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {
constexpr float Clamp01(float v)
{
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float Lerp(float a, float b, float t)
{
    // t is not limited, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) is 25.
    return a + (b - a) * t;
}
constexpr float LerpClamped(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
constexpr float InverseLerp(float a, float b, float v)
{
    // Equal ends would divide by zero, so they give 0. Descending ranges work as well: from 20 to
    // 10, the value 15 gives -5 / -10 = 0.5.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    return a + (b - a) * t;
}
constexpr Color Lerp(Color a, Color b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
/// Rounds half to even, like the engine's rounding of floats to ints.
inline int RoundToInt(float v)
{
    // Follows the current floating-point rounding mode; under the default one 2.5 becomes 2 and
    // 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v)
{
    // Rounds toward negative infinity, so -1.5 becomes -2 where a bare cast would give -1.
    return static_cast<int>(std::floor(v));
}
/// a + b and a x b held at the ends of the int range instead of wrapping: counts of balls that
/// multiply without bound stay counts.
constexpr int SaturatingAdd(int a, int b)
{
    // The sum is formed in the wider type because signed int overflow is undefined behaviour.
    const long long r = static_cast<long long>(a) + b;
    return r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : static_cast<int>(r);
}
constexpr int SaturatingMul(int a, int b)
{
    // 100000 x 100000 is 10000000000 in the wider type and is returned as INT_MAX.
    const long long r = static_cast<long long>(a) * b;
    return r > INT_MAX ? INT_MAX : r < INT_MIN ? INT_MIN : static_cast<int>(r);
}
inline int CeilToInt(float v)
{
    // Rounds toward positive infinity: 1.2 becomes 2 and -1.5 becomes -1.
    return static_cast<int>(std::ceil(v));
}
} // namespace math

} // namespace bc
