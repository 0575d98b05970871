#pragma once

namespace bc {

/// Exit codes of the game and of its tools, as the help and the README list them.
/// DisplayError: no display could open, or a picture was not written.
enum class ExitCode : int { Ok = 0, Usage = 2, BrokenContent = 3, LevelNeverEnded = 4, DisplayError = 5 };

} // namespace bc
