#pragma once
#include "core/LevelData.h"
#include "core/LevelGlobalInfoConfig.h"
#include "core/LevelLocalInfoConfig.h"
#include "core/LevelPrefabConfig.h"
#include "levelgen/LevelGenerationSystem.h"
#include "levelgen/LevelPatternEmptySlot.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>
#include <vector>

namespace bc {

class GameObject;
class LevelManager;
class LevelStep;
class PatternWall;

/// Builds a level from one level data: a random number of steps stacked downwards, each with its
/// side walls, the slides into the next bucket, its bucket, its field of gates and obstacles, and
/// the ending below the last step. Every random draw is made in a fixed order, so a seeded
/// generator always builds the same level for the same level number.
class LGS_Procedural : public LevelGenerationSystem {
public:
    LGS_Procedural(LevelManager& _Manager, std::shared_ptr<const LevelData> _LevelData,
                   std::shared_ptr<const LevelPrefabConfig> _PrefabConfig,
                   std::shared_ptr<const LevelGlobalInfoConfig> _LevelGlobalInfoConfig,
                   std::shared_ptr<const LevelLocalInfoConfig> _LevelLocalInfoConfig);

    LevelManager& m_Manager;
    std::shared_ptr<const LevelData> m_levelData;
    std::shared_ptr<const LevelPrefabConfig> m_PrefabConfig;
    std::shared_ptr<const LevelGlobalInfoConfig> m_LevelGlobalInfoConfig;
    std::shared_ptr<const LevelLocalInfoConfig> m_LevelLocalInfoConfig;
    float m_widthLevel = 0;
    float m_heightBystep = 0;
    float m_heightTopGap = 0;
    float m_heightBottomGap = 0;
    std::vector<LevelPatternEmptySlot> m_levelPatternEmptySlotList;
    int m_nbrSubCreatedInThisStep = 0;
    int m_nbrMysteryCreatedInThisStep = 0;
    /// Breakable walls with a prize placed in this level.
    int numberOfRewardWalls = 0;

    [[nodiscard]] int NumberOfStep() const { return m_numberOfStep; }
    [[nodiscard]] float WidthLevel() const { return m_levelData->Width; }
    /// Full height of one step: HeightByStep + HeightTopGap + HeightBottomGap.
    [[nodiscard]] float StepHeight() const { return m_heightBystep + m_heightTopGap + m_heightBottomGap; }

    LevelInfo CreatLevel() override;

    // --- steps ---
    LevelStep& CreateStep(int _stepID, bool _isLastStep, GameObject& _level, bool addPitStop);
    /// A slide from the bucket's rim down to the side wall; `_sign` +1 right, -1 left.
    GameObject& CreateGlissiere(int _sign, LevelStep& _levelStep);
    GameObject& CreateBorder(int _sign, LevelStep& _levelStep, bool addPitStop);
    GameObject& CreateBucket(Vec3 _pos, LevelStep& _master);

    // --- rows, cells, walls and gates ---
    void CreateWallPattern(float _posMin, float _posMax, int _stepID, LevelStep& _levelStep);
    /// Fills one row between the x limits (left to right). With `keepOneOpen`, the last cell under
    /// the pour's travel holds no subtracting gate, breakable wall or bumper unless a cell before it
    /// under the travel is empty or multiplies.
    void CreatObstacle(float _posYMin, float _posYMax, float _posYMaxStep,
                       const std::vector<float>& _positionXLimitList, bool canPutSub, bool canPutBumper,
                       bool canPutBreakableWall, LevelStep& _levelStep, bool keepOneOpen = false);
    PatternWall* CreatePatternWall(Vec3 _posStart, Vec3 _posEnd, float _widthPatternWall,
                                   LevelStep& _levelStep);
    /// Where the bucket's spout can be held, as the player's controller limits it: [min, max].
    [[nodiscard]] Vec2 PourTravel() const;
    /// Whether a multiplying gate of the step lies under the pour's travel (a moving one always does).
    [[nodiscard]] bool HasReachableMultiplier(LevelStep& _levelStep) const;
    /// When no multiplying gate of the step can be reached, puts one of the data's smallest factor
    /// in the highest empty cell under the travel. Returns whether it placed one.
    bool EnsureReachableMultiplier(LevelStep& _levelStep);

    // --- special obstacles ---
    void CreateBreakableMystery(float _posX, float _posY, float _widthWall);
    void CreateBreakableWall(float _posX, float _posY, float _widthWall);
    void CreateBumper(float _posX, float _posY, float _width, float _height, float _fieldTop,
                      bool _isMystery);
    void CreateObstacleOscillate(float _posYMin, float _posYMax, bool _canBeSub, LevelStep& _levelStep);
    void CreateObstacleMovable(float _posYMin, float _posYMax, bool _canBeSub, LevelStep& _levelStep);
    void CreatePatchinkoZone(float _posYMin, float _posYMax, float _widthPole, int _nbrColumn, int _nbrLine,
                             LevelStep& _levelStep);
    void CreateSpinnningBlades(float _posYMin, float _posYMax, LevelStep& _levelStep);
    void CreateTeleporter(LevelStep& _levelStep);

private:
    /// Replays a designed level's data past the last one, grows a recurring level's data with the
    /// level, and seeds the layout by the level number (LevelVariety).
    void FitToLevel(int level);
    void CreateMovingRow(const Template& multiplyTemplate, float _posYMin, float _posYMax, bool _canBeSub,
                         LevelStep& _levelStep);
    void CreateBreakable(float _posX, float _posY, float _widthWall, bool hasReward);
    void PlaceBreakableWall(float _posX, float _posY, float _widthWall);
    void SetUpInteractiveObstacles(LevelStep& step, int stepID);
    int m_numberOfStep = 0;
    std::array<Ref<GameObject>, 2> m_lastSlides; ///< the slide pair of the step being built
    Ref<GameObject> m_firstBucket;
};

} // namespace bc
