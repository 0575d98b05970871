#pragma once

namespace bc {

/// What the special obstacles did during one level, counted for the autoplayer's reports and the
/// debug tools. Lives on the level controller, so every level starts from zero.
struct LevelStats {
    int wallsBurst = 0;   ///< breakable walls that burst
    int bumperThrows = 0; ///< balls thrown by bumpers
    int teleports = 0;    ///< balls moved by a teleporter
    int pitStopBalls = 0; ///< balls taken through a pit stop's pipe
};

} // namespace bc
