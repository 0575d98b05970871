#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class Renderable;
class TweenAnimation;

/// The effect shown where a step bucket catches a ball; buckets keep a few and reuse them.
/// Fields not set by the template are found on the object at creation.
class BallCollectFX : public Component {
public:
    Ref<TweenAnimation> _anim;
    /// The effect's picture.
    Ref<Renderable> _renderer;

    /// Times RestAnim ran since creation (what the bucket's effect cache really played).
    int restarts = 0;

    /// Opaque white picture and the animation played again from its start.
    void RestAnim();

protected:
    void Awake() override;
};

} // namespace bc
