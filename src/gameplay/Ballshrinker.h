#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class Collider2D;

/// A trigger area above a bucket that shrinks the balls passing through it, when the quality tier
/// asks for it (IsBallShrinkerActive), so big piles stay cheaper.
class Ballshrinker : public Component {
public:
    /// Absolute local scale a ball gets on entry.
    static constexpr float kShrunkScale = 0.75f;

    Ref<Collider2D> m_Collider;

    void OnTriggerEnter2D(Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bc
