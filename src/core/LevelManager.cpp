/*
 * Chooses the data for the current level number, has the procedural generator build the level from
 * it, and pays ball rewards into a bucket afterwards. Configure fills the data fields, and Awake
 * takes them from the content module only if Configure has not run yet. CreateNewLevel then asks
 * CurrentLevelData, where the wide record comes first, then the cohort, then the special and
 * regular lists. The list search relies on both lists being sorted by LevelIndex, which is why
 * they are sorted on both set-up paths.
 */
#include "core/LevelManager.h"

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/LevelContent.h"
#include "core/LevelContentModule.h"
#include "core/Progression.h"
#include "core/RemoteConfigLoader.h"
#include "levelgen/LGS_Procedural.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "player/BallBucket.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <optional>

namespace bc {

namespace {
/// World x of the right edge of the screen, from the scene's camera; none without a camera.
std::optional<float> ScreenRightEdgeWorldX()
{
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // The depth is the camera's z negated, so a camera at z = -10 gives 10, its distance to the
    // plane z = 0 where the edge is wanted.
    const Vec3 screen{camera->ScreenSize().x, 0, -camera->transform().position().z};
    return camera->ScreenToWorldPoint(screen).x;
}
} // namespace

LevelManager::LevelManager() = default;
// Defined here because the header only forward-declares LevelGenerationSystem, and unique_ptr
// needs the complete type to delete it.
LevelManager::~LevelManager() = default;

void LevelManager::Configure(const LevelContent& content)
{
    m_LevelPrefabConfig = content.prefabs;
    m_LevelGlobalInfoConfig = content.global;
    m_allPlayableLevel = content.regular;
    m_specialLevel = content.special;
    m_specialLevel2 = content.alternate;
    m_levelData = content.single;
    m_bonusLevelData = content.bonus;
    m_biggerLevelData = content.wide;
    m_LargeurBucket = content.managerLargeurBucket;
    m_widthPatternWall = content.managerWidthPatternWall;
    m_configured = true;
    SortLists();
}

void LevelManager::Awake()
{
    SingletonMB::Awake();
    if (!m_configured)
        if (const auto* module = engine().GetModule<LevelContentModule>(); module && module->Content())
            Configure(*module->Content());
    m_GameManager = Ref<GameManager>(GameManager::Instance());
    // Sorts again for lists filled through the public fields without Configure; on sorted lists it
    // changes nothing.
    SortLists();
    if (auto edge = ScreenRightEdgeWorldX()) m_halfScreenWidth = *edge;
}

void LevelManager::SortLists()
{
    auto byIndex = [](const auto& a, const auto& b) { return a->LevelIndex < b->LevelIndex; };
    // Stable, so entries with equal LevelIndex stay in file order and the later one wins in
    // SelectLevelData.
    std::stable_sort(m_specialLevel.begin(), m_specialLevel.end(), byIndex);
    std::stable_sort(m_allPlayableLevel.begin(), m_allPlayableLevel.end(), byIndex);
}

float LevelManager::WidthLevel() const
{
    const auto& data = RemoteConfigLoader::BiggerLevelConfig.IsEnabled ? m_biggerLevelData : m_levelData;
    return data ? data->Width : 0.0f;
}

std::shared_ptr<const LevelData> LevelManager::SelectLevelData()
{
    const int level = Progression::Level();
    m_currentLevelIndex = level;
    std::shared_ptr<const LevelData> special;
    // There is no early exit, so the largest matching period wins: with periods 5 and 10, level 20
    // takes 10 and level 15 takes 5. The zero test prevents a division by zero.
    for (const auto& d : m_specialLevel)
        if (d->LevelIndex != 0 && level % d->LevelIndex == 0) special = d;
    if (special) return special;
    std::shared_ptr<const LevelData> regular;
    for (const auto& d : m_allPlayableLevel) {
        // Ascending order allows stopping here: with first levels 1, 5 and 10, level 7 ends on the
        // entry for 5. A level below the first entry gets null.
        if (d->LevelIndex > level) break;
        regular = d;
    }
    return regular;
}

std::shared_ptr<const LevelData> LevelManager::CurrentLevelData()
{
    if (RemoteConfigLoader::BiggerLevelConfig.IsEnabled) return m_biggerLevelData;
    const std::string cohort = CurrentCohort();
    if (cohort == CohortNames::PreviousVersion_1_6) return m_levelData;
    // Must precede the next line, because the call refreshes m_currentLevelIndex.
    std::shared_ptr<const LevelData> selected = SelectLevelData();
    const int level = m_currentLevelIndex;
    // Levels 5, 7, 9 and so on use the alternate data; levels 1 to 4 and even ones keep the normal
    // selection.
    if (cohort == CohortNames::BalancingMultValue1)
        return level > 4 && level % 2 == 1 ? m_specialLevel2 : selected;
    if (cohort == CohortNames::BonusLevelProgress) return IsBonusLevel(level) ? m_bonusLevelData : selected;
    return selected;
}

void LevelManager::CreateNewLevel()
{
    std::shared_ptr<const LevelData> data = CurrentLevelData();
    if (!data || !m_LevelPrefabConfig || !m_LevelGlobalInfoConfig) {
        // Checked content never gets here; without data there is nothing sensible to build.
        Log::Error("LevelManager: no level data for level " + std::to_string(Progression::Level()));
        // The previous generator and level info stay in place, and OnLevelCreated is not raised.
        return;
    }
    m_LevelGenerationSystem =
        std::make_unique<LGS_Procedural>(*this, data, m_LevelPrefabConfig, m_LevelGlobalInfoConfig, nullptr);
    m_currentLevelInfo = m_LevelGenerationSystem->CreatLevel();
    // Raised last, so listeners already find the new generator and level info stored.
    OnLevelCreated.Invoke(m_currentLevelInfo);
}

void LevelManager::AddMoreBalls(int nbrBalls, bool isInterStepReward)
{
    (void)isInterStepReward; // both rewards add balls the same way
    StartCoroutine(AddMoreBallsSequence(nbrBalls));
}

Task LevelManager::AddMoreBallsSequence(int nbrBalls)
{
    co_await wait(0.5);
    // Looked up after the wait, so the balls go to the bucket controlled then, not the one at the
    // time of the call.
    const GameManager* gm = m_GameManager.Get();
    BallBucket* bucket = gm ? gm->m_ControlledBallBucket.Get() : nullptr;
    // Watched while the level's first balls still fall: they are for the first bucket, which is
    // about to be the controlled one.
    if (!bucket && gm && gm->m_CurrentStep < 0 && !gm->m_BallBucketList.empty())
        bucket = gm->m_BallBucketList.front().Get();
    if (bucket) {
        bucket->NbBallInsideBuffer = math::SaturatingAdd(bucket->NbBallInsideBuffer, nbrBalls);
        bucket->UpdateTextNbrBalls(bucket->NbBallInsideBuffer);
    }
    // Runs even when no bucket was found, so a lost reward does not leave the player without
    // control.
    if (PlayerController* control = PlayerController::Instance()) control->StartSetControl(true, 0);
}

GameObject& LevelManager::Instantiation(const Template& tmpl, Vec3 position, float rotation,
                                        GameObject* parent)
{
    return engine().Instantiation(tmpl, position, rotation, parent);
}

} // namespace bc
