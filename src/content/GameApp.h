#pragma once
#include "content/AppOptions.h"

#include <filesystem>

namespace bc {

/// Exit codes of the game. DisplayError: no window could open, or the screenshot was not written.
enum class ExitCode : int { Ok = 0, Usage = 2, BrokenContent = 3, LevelNeverEnded = 4, DisplayError = 5 };

/// Where settings.db and analytics.jsonl live: --data-dir, else $XDG_DATA_HOME/ballcascade, else
/// ~/.local/share/ballcascade.
std::filesystem::path ResolveDataDir(const AppOptions& options);

/// Runs the game as the options say; returns the process exit code.
int RunGame(const AppOptions& options);

} // namespace bc
