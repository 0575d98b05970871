#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bc {

/// What a wall-escape run builds and throws.
struct WallEscapeOptions {
    std::filesystem::path assetsDir;
    /// Game levels built with their own level data, beside the made-up levels that place every
    /// kind of wall, gate edge, zone and ending the templates have.
    std::vector<int> gameLevels{1};
    uint64_t seed = 1;
    /// Balls thrown at the walls of each level built, at each tier and each time scale.
    int throwsPerLevel = 100;
    /// Balls waiting in the way of each movable gate dragged across at its top speed.
    int ballsPerDrag = 6;
    /// Throws under way at once (they never meet one another).
    int ballsAtOnce = 48;
    /// Balls dropped into each step to play the level (gates, bumpers, teleporters), per time
    /// scale, and the game seconds they play for.
    int ballsPerStep = 30;
    float dropSeconds = 6;
    /// The balls collide discretely, as they would without continuous collision: what it prevents.
    bool discreteBalls = false;
};

/// What a run found.
struct WallEscapeResult {
    int levelsBuilt = 0;
    /// Balls thrown at a wall, and of them the ones that reached it.
    int throws = 0;
    int hits = 0;
    /// Balls in the way of a dragged gate.
    int dragged = 0;
    /// Balls (pool members) that played the levels, copies included.
    int played = 0;
    /// Balls that ended on the wrong side of a wall, thrown or dragged.
    int escaped = 0;
    /// The walls met, as "<template>/<collider object>".
    std::set<std::string> shapesMet;
    /// The first escapes, described.
    std::vector<std::string> escapes;
};

/// Throws balls at every solid shape of levels built from the game's templates: side walls,
/// slides, bucket sides and floors, pattern walls and moving gate edges, zone pegs and blades'
/// pins, pit stop pipes, endings. Made-up level data places every kind; the game's own levels
/// place them as players meet them. Each level is built at every quality tier (its ball size,
/// shrunk balls where the tier shrinks them, its ending's ground) and played at time scales 1
/// and 3 with the longest physics step the game configures. Balls fly at up to 60 units per
/// second, faster than any fall, bumper throw or gate copy gives them, from every side and
/// angle; a ball escapes when its centre crosses the middle of the wall it was thrown at, or
/// ends inside a wall. Movable gates are also dragged at their top speed through waiting balls.
class WallEscape {
public:
    explicit WallEscape(WallEscapeOptions options);
    [[nodiscard]] WallEscapeResult Run();

private:
    struct Level;
    void RunLevel(const Level& level, WallEscapeResult& result);

    WallEscapeOptions m_options;
};

} // namespace bc
