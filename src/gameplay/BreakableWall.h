#pragma once
#include "gameplay/SaggingWall.h"
#include "meta/Item.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

class BoxCollider2D;
class Collider2D;
class GameObject;
class WorldText;

/// The prizes a mystery wall can hold.
enum class BreakableReward { Stars = 0, Item = 1 };

/// A floor laid across one cell: it counts the balls entering the band above it, sags under them
/// and bursts when the count reaches its goal, letting the pile fall on. A prize wall gives its
/// prize when it bursts.
class BreakableWall : public SaggingWall {
public:
    int m_NbrBallsOnIt = 0;
    int m_Goal = 0;
    /// Shows the goal; rides on the lowest point of the sag.
    Ref<WorldText> m_TextGoal;
    /// The counting area, a trigger band on the wall.
    Ref<BoxCollider2D> m_BoxCollider;
    bool HasReward = false;
    /// The prize bubble, shown on a prize wall until it bursts.
    Ref<GameObject> BubbleArea;
    /// Shown when the prize is given.
    Ref<GameObject> CollectFX;
    Ref<GameObject> StarObject;
    /// Always hidden.
    Ref<GameObject> CoinObject;
    /// Where a cup skin or a ball skin prize is shown.
    Ref<GameObject> CupParent;
    Ref<GameObject> BallParent;
    bool RewardAlreadyInitiated = false;
    /// The skin drawn as a possible prize (null when none was drawn).
    ItemPtr collectible;
    BreakableReward SelectedReward = BreakableReward::Stars;

    /// Sets goal, width and thickness, sizes the counting band (the width × 3, standing on the
    /// wall), lays the pieces across the width (one per whole unit) and, for a prize wall, draws
    /// the prize.
    void Init(int _Goal, float _Largeur, float _Hauteur, bool hasReward);
    /// Counts one ball, whatever it stands for: the wall sags to the count over the goal, and
    /// bursts at the goal.
    void ReceiveBall();
    /// The goal as shown on the wall.
    [[nodiscard]] const std::string& GoalText() const { return m_goalText; }

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void OnDeformed() override;
    void OnExplosed() override;

private:
    void ShowSkinPrize();
    std::string m_goalText;
};

} // namespace bc
