#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>

namespace bc {

class Ball;
class BoxCollider2D;
class Collider2D;
class GameObject;
class Movable;
class ObstacleVisual;
class Oscillate;
struct LevelData;

/// Base of the gates and of most obstacles: sized by the level builder, shows one of two visuals,
/// may carry an oscillating or movable behaviour, and may start hidden as a mystery.
class Obstacle : public Component {
public:
    Ref<ObstacleVisual> m_objectVisual;      ///< visual used by default
    Ref<ObstacleVisual> m_newObstacleVisual; ///< visual used in the cohort "AB_ZoningTheme"
    Ref<ObstacleVisual> n_usedVisual;        ///< the visual chosen by Init
    /// The trigger area, found on the object by Init.
    Ref<BoxCollider2D> m_collider;
    /// Effect spawned by AnimateObstacle; may be empty.
    Template m_fxObject;
    /// The level data given to Init; none for bumpers and teleporters.
    std::shared_ptr<const LevelData> m_currentLevelData;
    Ref<Oscillate> m_oscillateComp;
    Vec2 m_size{1, 1};
    Ref<Movable> m_movableComp;
    /// The mystery cover shown while the obstacle is hidden.
    Ref<GameObject> m_mysterieObject;
    bool m_hideObstacle = false;

    [[nodiscard]] Vec2 Size() const { return m_size; }

    /// Sizes the obstacle to its cell (`_width` × `_height`, world units), narrows its trigger by
    /// the level's wall thickness, starts its oscillating or movable behaviour, picks and sizes its
    /// visual (one draw) and shows the mystery cover when `_isMystery`.
    virtual void Init(float _width, float _height, std::shared_ptr<const LevelData> _levelData,
                      bool _isMystery);
    /// What a ball entering the trigger does; the base does nothing.
    virtual void ActivateObstacle(Ball& _ball) { (void)_ball; }
    /// Spawns m_fxObject (if set) at a world position, unrotated.
    void AnimateObstacle(Vec3 _position);
    /// Shows a hidden (mystery) obstacle: no longer hidden, the cover's animation and its effect
    /// (if any) played. Does nothing once shown. Obstacles with more to show extend it.
    virtual void RevealMysterie();

    /// A ball (tag "Ball" with a Ball component) entering the trigger goes to ActivateObstacle.
    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace bc
