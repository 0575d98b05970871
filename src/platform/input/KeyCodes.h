#pragma once

namespace bc {

/// The key codes Input's keyboard queries take, for the keys the game's code names (the same
/// values as SDL's key codes: a printable key is its lower-case character).
namespace Keys {
inline constexpr int Space = ' ';
inline constexpr int L = 'l';
inline constexpr int F1 = (1 << 30) | 58;
} // namespace Keys

} // namespace bc
