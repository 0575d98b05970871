#pragma once
#include "app/AppOptions.h"

#include <filesystem>

namespace bc {

class Engine;

/// Adds the desktop publishing SDK to the engine, as the command line says. Reads the remote configuration
/// file now (its problems are logged as warnings).
void AddPublishingSdk(Engine& engine, const AppOptions& options, const std::filesystem::path& dataDir);

} // namespace bc
