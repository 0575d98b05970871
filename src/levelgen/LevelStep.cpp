/*
 * Finds a step's lower end and tweens its object upwards.
 */
#include "levelgen/LevelStep.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace bc {

Vec3 LevelStep::EndPosition() const
{
    return transform().position() - Vec3(0, m_Heigth, 0);
}

void LevelStep::MoveMeUp2()
{
    // The goal is fixed at the call: from y = -39 it is -29.
    Tweens::MoveY(gameObject(), transform().position().y + 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
}

} // namespace bc
