#pragma once
#include "app/AppOptions.h"

#include <filesystem>

namespace bc {

class Engine;

/// The live answer the game ships: what a player's remote server would send.
[[nodiscard]] std::filesystem::path ShippedRemoteConfig(const std::filesystem::path& assetsDir);

/// The remote configuration file the SDK stand-in reads for these options: the one given, none
/// (an empty path) for `--remote-config none`, else the shipped answer of `assetsDir`.
[[nodiscard]] std::filesystem::path RemoteConfigFile(const AppOptions& options,
                                                     const std::filesystem::path& assetsDir);

/// Adds the desktop publishing SDK to the engine, as the command line says. Reads the remote configuration
/// file now (its problems are logged as warnings); the shipped answer is looked up in the engine's
/// assets folder, which must be set by then.
void AddPublishingSdk(Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir);

} // namespace bc
