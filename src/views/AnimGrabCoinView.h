#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIImage.h"

namespace bc {

class GameObject;
class UIRect;

/// Flies a picture from a point of the level to a point of the interface (a coin to the coin
/// counter). Points of the interface are in the view's own rectangle space, canvas units from its
/// pivot (see ViewPointOf).
class AnimGrabCoinView : public SingletonMB<AnimGrabCoinView> {
public:
    /// Builds the flying picture: a root with a child "N2" that has a child "Image" (a UIImage).
    Template m_SpriteObject;
    /// The view's own rectangle, fetched at creation.
    Ref<UIRect> canvasRectT;

    /// Copies the picture at the level point `PosInitial` (seen through the main camera), with
    /// `ImageSprite` at `SizeImage`, and flies it to `PosGoal` in `Timing` seconds of game time,
    /// linearly, its path bent out to `CurvePos` and back; the copy is destroyed on arrival.
    void Fire(const Sprite& ImageSprite, Vec2 SizeImage, Vec3 PosInitial, Vec2 PosGoal, Vec3 CurvePos,
              float Timing);

    /// Where a level point shows in the view's space (the main camera's view; the origin without one).
    [[nodiscard]] Vec2 ProjectLevelPoint(Vec3 world) const;
    /// Where an interface element's pivot lies in the view's space (as of the last layout).
    [[nodiscard]] Vec2 ViewPointOf(const UIRect& element) const;

protected:
    void Awake() override;

private:
    Task DestroyAfter(Ref<GameObject> copy, float seconds);
};

} // namespace bc
