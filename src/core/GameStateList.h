#pragma once
#include <cstdint>

namespace bc {

enum class GameStateList : int32_t {
    playing = 0,
    lose = 1,
    win = 2,
    menu = 3,   ///< before a level; the initial state
    paused = 4, ///< the extra-balls offer between steps is open
};

} // namespace bc
