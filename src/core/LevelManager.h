#pragma once
#include "core/LevelData.h"
#include "core/LevelGlobalInfoConfig.h"
#include "core/LevelInfo.h"
#include "core/LevelPrefabConfig.h"
#include "core/SingletonMB.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class FinalBallBucket;
class GameManager;
class LevelGenerationSystem;
struct LevelContent;

/// Chooses the level data of the level about to be played, has the procedural layout build it,
/// and answers a few questions about the level's geometry.
class LevelManager : public SingletonMB<LevelManager> {
public:
    LevelManager();
    ~LevelManager() override;

    /// Raised after a level has been built.
    Event<const LevelInfo&> OnLevelCreated;
    /// The generator of the last level; lives until the next one.
    std::unique_ptr<LevelGenerationSystem> m_LevelGenerationSystem;
    std::shared_ptr<const LevelPrefabConfig> m_LevelPrefabConfig;
    std::shared_ptr<const LevelGlobalInfoConfig> m_LevelGlobalInfoConfig;
    /// Regular level data, sorted by LevelIndex at creation.
    std::vector<std::shared_ptr<const LevelData>> m_allPlayableLevel;
    /// Level data of the recurring special levels (LevelIndex = period), sorted at creation.
    std::vector<std::shared_ptr<const LevelData>> m_specialLevel;
    /// Alternate data of the cohort "AB_BalancingMultValue1".
    std::shared_ptr<const LevelData> m_specialLevel2;
    /// The level number used by the last selection.
    int m_currentLevelIndex = 0;
    /// The single data of the cohort "AB_PreviousVersion_1_6".
    std::shared_ptr<const LevelData> m_levelData;
    /// The bonus data of the cohort "AB_BonusLevelProgress".
    std::shared_ptr<const LevelData> m_bonusLevelData;
    /// The wide data, used while the wide-level record is enabled.
    std::shared_ptr<const LevelData> m_biggerLevelData;
    Ref<GameManager> m_GameManager;
    /// Bucket width bounding the bucket's sideways range (touch control).
    float m_LargeurBucket = 3;
    /// Wall thickness; a gate's trigger is narrowed by it.
    float m_widthPatternWall = 0.5f;
    /// The final bucket of the current level; set by the layout.
    Ref<bc::FinalBallBucket> FinalBallBucket;
    /// "Normal" or "Pachinko"; set by the layout for the last step.
    std::string EndingType = "Normal";

    /// Sets the editor values from the loaded content (before creation, as a template does).
    void Configure(const LevelContent& content);

    /// The result of the last level creation.
    [[nodiscard]] const LevelInfo& CurrentLevelInfo() const { return m_currentLevelInfo; }
    /// World half width of the visible screen, computed at creation (0 without a camera).
    [[nodiscard]] float HalfScreenWidth() const { return m_halfScreenWidth; }
    /// Width of the wide data while the wide-level record is enabled, else of m_levelData.
    [[nodiscard]] float WidthLevel() const;
    /// How far sideways the controlled bucket may go in a level `levelWidth` wide (x from, x to).
    [[nodiscard]] static Vec2 BucketTravel(float levelWidth, float bucketWidth)
    {
        return {-levelWidth / 2 - bucketWidth / 2 + 2, levelWidth / 2 - bucketWidth / 2 - 0.75f};
    }
    /// The level data for the level about to be built (may be none on broken content).
    [[nodiscard]] std::shared_ptr<const LevelData> CurrentLevelData();
    /// Picks the special or regular data for the current level number; stores the number.
    [[nodiscard]] std::shared_ptr<const LevelData> SelectLevelData();
    /// Builds a new level from CurrentLevelData and raises OnLevelCreated.
    void CreateNewLevel();
    /// After 0.5 s of game time, adds balls to the controlled bucket and gives control back.
    void AddMoreBalls(int nbrBalls, bool isInterStepReward);
    /// Copies a template at a world position and rotation (degrees) under `parent`, or at the top
    /// of the scene when none.
    GameObject& Instantiation(const Template& tmpl, Vec3 position, float rotation, GameObject* parent);

protected:
    void Awake() override;

private:
    Task AddMoreBallsSequence(int nbrBalls);
    void SortLists();
    LevelInfo m_currentLevelInfo;
    float m_halfScreenWidth = 0;
    bool m_configured = false;
};

} // namespace bc
