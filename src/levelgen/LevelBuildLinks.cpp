/*
 * Answers the level builder from static remote records and scene objects, and passes its buckets
 * and ball requests to the objects that own them. No state is kept here: the record getters read
 * their record again at each call, so a changed value counts from the next call on. Calls that
 * need a scene object look it up first and return a fallback, return an empty optional or do
 * nothing when it is absent.
 */
#include "levelgen/LevelBuildLinks.h"

#include "gameplay/BallManager.h"
#include "player/BallBucket.h"
#include "player/FinalBallBucket.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/RemoteConfigLoader.h"
#include "device/QualityController.h"
#include "platform/render/Camera.h"
#include "platform/core/GameObject.h"

namespace bc {

bool LevelBuildLinks::WideLevelEnabled()
{
    return RemoteConfigLoader::BiggerLevelConfig.IsEnabled;
}

LevelBuildLinks::PitStopFlags LevelBuildLinks::PitStop()
{
    const auto& r = RemoteConfigLoader::PitStopConfig;
    // The values fill the struct by position, so this order must match the order of its fields;
    // the defaults written in the struct play no part here.
    return {r.Enabled, r.ShowOnFirst, r.ShowOnSecond};
}

bool LevelBuildLinks::InteractiveObstaclesAllowed()
{
    return RemoteConfigLoader::InteractiveObstacleConfig.IsEnabledAndGameCountIsEnough();
}

float LevelBuildLinks::MovableRatio()
{
    return RemoteConfigLoader::InteractiveObstacleConfig.MovableRatio;
}

int LevelBuildLinks::MaxNumberDeletable()
{
    return RemoteConfigLoader::InteractiveObstacleConfig.MaxNumberDeletable;
}

bool LevelBuildLinks::UsePachinkoEnding()
{
    return RemoteConfigLoader::PachinkoEndingConfig.UsePachinkoEnding;
}

LevelBuildLinks::MysteryPrizeFlags LevelBuildLinks::MysteryPrize()
{
    const auto& r = RemoteConfigLoader::MysteryPrize;
    return {r.Enabled, r.ShowChance, r.ItemChance, r.StarChance};
}

float LevelBuildLinks::TierBallRadius()
{
    return QualityController::CurrentOrDefault().BallRadius;
}

std::optional<float> LevelBuildLinks::ScreenRightEdgeWorldX()
{
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    // The z passed is the depth from the camera to the plane z = 0: a camera at z = -10 gives 10.
    // The y is 0 because only the x of the result is used.
    const Vec3 screen{camera->ScreenSize().x, 0, -camera->transform().position().z};
    return camera->ScreenToWorldPoint(screen).x;
}

float LevelBuildLinks::OscillateSpeed()
{
    const GameManager* gm = GameManager::Instance();
    // Without a game manager the speed is 1, not 0.
    return gm ? gm->m_VitesseOscilatte : 1.0f;
}

void LevelBuildLinks::ApplyThemeMaterial(GameObject& object, ThemeMaterial material)
{
    // Objects keep their template colours while no theme is chosen.
    (void)object;
    (void)material;
}

void LevelBuildLinks::InitStepBucket(GameObject& bucket, float width, float height)
{
    if (BallBucket* b = bucket.GetComponentInChildren<BallBucket>(true)) b->Init(width, height);
}

void LevelBuildLinks::AddStepBucket(GameManager& gameManager, GameObject& bucket)
{
    // Buckets are listed in the order of the calls and duplicates are not checked, so adding the
    // same bucket twice lists it twice.
    if (BallBucket* b = bucket.GetComponentInChildren<BallBucket>(true)) gameManager.m_BallBucketList.emplace_back(b);
}

void LevelBuildLinks::SetReceiving(GameObject& bucket)
{
    if (BallBucket* b = bucket.GetComponentInChildren<BallBucket>(true)) b->m_IsReceiving = true;
}

void LevelBuildLinks::InitFinalBucket(LevelManager& manager, GameObject& ending, float width, float height,
                                      const std::array<Ref<GameObject>, 2>& slides)
{
    // The manager gets the bucket only after Init has run. An ending with no final bucket leaves
    // the manager's earlier reference as it was.
    if (FinalBallBucket* f = ending.GetComponentInChildren<FinalBallBucket>(true)) {
        f->Init(width, height, slides);
        manager.FinalBallBucket = Ref<FinalBallBucket>(f);
    }
}

void LevelBuildLinks::RequestBall(Vec3 position)
{
    // Without a ball manager the request is dropped, not kept for later.
    if (BallManager* balls = BallManager::Instance()) balls->RequestBall(BallRequest(position));
}

void LevelBuildLinks::AddBallsToControlledBucket(int nbrBalls)
{
    (void)nbrBalls;
}

} // namespace bc
