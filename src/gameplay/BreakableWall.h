#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace bc {

class BoxCollider2D;
class BreakableWallPart;
class GameObject;
class WorldText;

/// The prizes a mystery wall can hold.
enum class BreakableReward { Stars = 0, Item = 1 };

/// A floor laid across one cell: balls pile up on it until their count reaches its goal.
/// This side builds and sizes the wall; counting and bursting come with the wall's behaviour.
class BreakableWall : public Component {
public:
    /// Builds one piece; the pieces are created under the hidden template piece's parent.
    Template m_WallPartTemplate;
    /// The template piece, a child of the wall, kept hidden.
    Ref<GameObject> m_WallPartObject;
    float m_Largeur = 0;
    float m_Hauteur = 0;
    int m_NbrPart = 0;
    std::vector<Ref<BreakableWallPart>> m_WallPartList;
    float m_Charge = 0;
    float m_AmplitudeYMax = 0;
    bool m_IsExplosed = false;
    float m_HauteurMin = 0;
    int m_NbrBallsOnIt = 0;
    int m_Goal = 0;
    Ref<WorldText> m_TextGoal;
    /// The counting area, a trigger band on the wall.
    Ref<BoxCollider2D> m_BoxCollider;
    bool HasReward = false;
    Ref<GameObject> BubbleArea;
    Ref<GameObject> StarObject;
    Ref<GameObject> CoinObject;
    bool RewardAlreadyInitiated = false;
    BreakableReward SelectedReward = BreakableReward::Stars;

    /// Sets goal, width and thickness, lays the pieces across the width (one per whole unit) and,
    /// for a prize wall, draws the prize.
    void Init(int _Goal, float _Largeur, float _Hauteur, bool hasReward);
    /// Points each piece at the next one (the last at the wall's right end) and stretches it there.
    void UpdateWallPartSizeDirection();
    /// The goal as shown on the wall.
    [[nodiscard]] const std::string& GoalText() const { return m_goalText; }

private:
    std::string m_goalText;
};

} // namespace bc
