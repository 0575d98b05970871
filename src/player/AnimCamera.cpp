/*
 * Moves the rig vertically, at once for the first step and by tweens afterwards. Awake subscribes
 * to the GameManager's step event, and the start position and later glides share RigHeight, so
 * steps are framed alike. The two final moves share one flag, so the first one called blocks the
 * other.
 */
#include "player/AnimCamera.h"

#include "core/GameManager.h"
#include "levelgen/LevelStep.h"
#include "platform/tween/Tweens.h"

namespace bc {

float AnimCamera::RigHeight(const LevelStep& step)
{
    // A step from y -20 to -10 has its middle at -15, which puts the rig at -20.
    return (step.m_PosYMin + step.m_PosYMax) / 2 - 5;
}

void AnimCamera::Awake()
{
    SingletonMB<AnimCamera>::Awake();
    m_GameManager = GameManager::Instance();
    if (GameManager* gm = m_GameManager.Get()) {
        const Ref<AnimCamera> self(this);
        m_onNextStep = gm->OnNextStep.Subscribe([self] {
            if (self) self->OnNextStep();
        });
    }
}

void AnimCamera::SetFirstPosition()
{
    const GameManager* gm = m_GameManager.Get();
    if (!gm || gm->m_LevelStepList.empty()) return;
    const LevelStep* first = gm->m_LevelStepList.front().Get();
    if (!first) return;
    transform().SetPosition({0, RigHeight(*first), 0});
}

void AnimCamera::OnNextStep()
{
    const GameManager* gm = m_GameManager.Get();
    // Step 0 gets no glide; SetFirstPosition places the rig for the first step.
    if (!gm || gm->m_CurrentStep == 0) return;
    const LevelStep* step = gm->m_CurrentLevelStep.Get();
    if (!step) return;
    Tweens::MoveY(gameObject(), RigHeight(*step), kStepMoveSeconds)
        .SetDelay(kStepMoveDelay)
        .SetEase(Ease::Linear);
}

void AnimCamera::LookAtFinalBucket(Vec3 m_PositionGoal)
{
    if (m_AlreadyInfinalPosition) return;
    m_AlreadyInfinalPosition = true;
    Tweens::MoveY(gameObject(), m_PositionGoal.y + 7, 3.0f).SetEase(Ease::InOutSine);
}

void AnimCamera::MoveToPachinko(Vec3 m_PositionGoal)
{
    if (m_AlreadyInfinalPosition) return;
    m_AlreadyInfinalPosition = true;
    Tweens::MoveY(gameObject(), m_PositionGoal.y + 3, 2.0f).SetEase(Ease::Linear);
}

void AnimCamera::UpdateFinalHeight(float m_PosYGoal)
{
    GameObject* n1 = N1.Get();
    if (!n1) return;
    Tweens::Kill(*n1);
    Tweens::LocalMoveY(*n1, m_PosYGoal - 0.8f, 0.5f).SetEase(Ease::Linear);
}

} // namespace bc
