#pragma once
#include "app/AppOptions.h"
#include "tools/ExitCode.h"

#include <filesystem>

namespace bc {

/// Where settings.db and analytics.jsonl live: --data-dir, else $XDG_DATA_HOME/ballcascade, else
/// ~/.local/share/ballcascade.
std::filesystem::path ResolveDataDir(const AppOptions& options);
/// The content folder: --assets, else assets/ beside the binary, else the source tree's.
std::filesystem::path ResolveAssetsDir(const AppOptions& options);

class Display;
class Engine;
struct Replay;

/// Everything a game run needs on a fresh engine: content (checked), device rating, modules, SDK,
/// scenes, and the autoplayer when asked (or the feed of a replay). Returns 0, or the exit code of
/// what went wrong.
int SetUpGameEngine(Engine& engine, const AppOptions& options, Display& display,
                    const std::filesystem::path& dataDir, const Replay* replay = nullptr);

/// Runs the game as the options say; returns the process exit code.
int RunGame(const AppOptions& options);

} // namespace bc
