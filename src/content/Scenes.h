#pragma once

namespace bc {

class Engine;

/// Registers "launcher_01" and "game_01" with the engine.
void RegisterGameScenes(Engine& engine);

} // namespace bc
