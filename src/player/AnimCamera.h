#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class GameManager;
class LevelStep;

/// Moves the camera rig (this object) down the level: frames the first step on entering the
/// menu, glides to each new step, and makes one final move to the final bucket or to the
/// pachinko field.
class AnimCamera : public SingletonMB<AnimCamera> {
public:
    /// Delay and length of the glide to a new step (matching the new bucket's move down).
    static constexpr float kStepMoveDelay = 0.5f;
    static constexpr float kStepMoveSeconds = 1.0f;

    Ref<GameManager> m_GameManager;
    /// Parts of the rig; N1 carries the final-height offset.
    Ref<GameObject> N1;
    Ref<GameObject> N2;
    Ref<GameObject> N3;
    float m_PosZ = 0;
    float m_GoalPosZ = 0;
    float m_SpeedAnimation = 0.25f;
    /// The rig has made its final move of the level.
    bool m_AlreadyInfinalPosition = false;

    /// The rig's y for a step: the middle of the step, 5 units lower.
    [[nodiscard]] static float RigHeight(const LevelStep& step);

    /// Puts the rig at (0, rig height of the first step, 0) at once.
    void SetFirstPosition();
    /// Once per level (shared with MoveToPachinko): y to the goal's y + 7 over 3 s, in-out-sine.
    void LookAtFinalBucket(Vec3 m_PositionGoal);
    /// Once per level (shared with LookAtFinalBucket): y to the goal's y + 3 over 2 s, linear.
    void MoveToPachinko(Vec3 m_PositionGoal);
    /// N1's local y to m_PosYGoal − 0.8 over 0.5 s, linear (its running move is stopped first).
    void UpdateFinalHeight(float m_PosYGoal);

protected:
    void Awake() override;

private:
    void OnNextStep();
    Connection m_onNextStep;
};

} // namespace bc
