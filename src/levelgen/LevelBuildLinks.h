#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <array>
#include <optional>

namespace bc {

class GameManager;
class GameObject;
class LevelManager;

/// Theme materials the level objects are given as they are built.
enum class ThemeMaterial { Wall, DecorFond, SpinningBlade, Pin };

/// The one place where the level builder and the level objects reach the parts of the game around
/// them: remote records, the device tier, the camera, the theme, the buckets and the ball manager.
/// Each call works without that part in the scene (bare tests, the render tool).
class LevelBuildLinks {
public:
    // --- remote records ---
    /// The wide-level record is enabled.
    [[nodiscard]] static bool WideLevelEnabled();
    struct PitStopFlags {
        bool Enabled = false;
        bool ShowOnFirst = true;
        bool ShowOnSecond = false;
    };
    [[nodiscard]] static PitStopFlags PitStop();
    /// The interactive-obstacle record allows them and enough games were played.
    [[nodiscard]] static bool InteractiveObstaclesAllowed();
    [[nodiscard]] static float MovableRatio();
    [[nodiscard]] static int MaxNumberDeletable();
    [[nodiscard]] static bool UsePachinkoEnding();
    struct MysteryPrizeFlags {
        bool Enabled = false;
        float ShowChance = 1;
        float ItemChance = 500;
        float StarChance = 50;
    };
    [[nodiscard]] static MysteryPrizeFlags MysteryPrize();

    // --- device tier, camera, level controller ---
    /// The tier's ball radius (0.9 without a quality controller).
    [[nodiscard]] static float TierBallRadius();
    /// World x of the right edge of the screen, from the scene's camera; none without a camera.
    [[nodiscard]] static std::optional<float> ScreenRightEdgeWorldX();
    /// The level controller's speed for oscillating obstacles.
    [[nodiscard]] static float OscillateSpeed();

    // --- theme ---
    /// Gives a freshly built object the current theme's material through its cohort switch.
    static void ApplyThemeMaterial(GameObject& object, ThemeMaterial material);

    // --- buckets and balls ---
    /// Sizes a step bucket (BallBucket.Init).
    static void InitStepBucket(GameObject& bucket, float width, float height);
    /// Appends a step bucket to the level controller's bucket list.
    static void AddStepBucket(GameManager& gameManager, GameObject& bucket);
    /// Marks the first bucket as the one receiving the first balls.
    static void SetReceiving(GameObject& bucket);
    /// Finds the final bucket of an ending, sizes it with the slide pair (FinalBallBucket.Init) and
    /// hands it to the level manager.
    static void InitFinalBucket(LevelManager& manager, GameObject& ending, float width, float height,
                                const std::array<Ref<GameObject>, 2>& slides);
    /// Requests one ball at a world position, with no callback.
    static void RequestBall(Vec3 position);
    /// Adds balls to the bucket the player controls, refreshes its count and gives control back.
    static void AddBallsToControlledBucket(int nbrBalls);
};

} // namespace bc
