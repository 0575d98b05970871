#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace bc {

class Rigidbody2D;

/// Makes a gate slide left and right across the level on its own, turning at ±m_posXMax, until
/// a ball stops it (the gates switch it off). Disabled until Init. It moves through the gate's
/// kinematic body, one stretch per physics step, so its walls push the balls they meet and carry
/// those resting on them instead of jumping through them.
class Oscillate : public Component {
public:
    /// Side-wall template (a pattern wall).
    Template m_patternWall;
    /// World units per second.
    float m_speed = 1;
    float m_way = 1; ///< +1 or -1
    float m_posXMax = 0;

    /// Moves only while enabled.
    [[nodiscard]] bool Oscilliated() const { return enabled(); }
    void SetOscilliated(bool value) { SetEnabled(value); }

    /// Enables the motion within ±`_posMax` of x = 0, draws the first way (one draw), narrows the
    /// obstacle to 4 units and builds its two side walls.
    void Init(Vec2& _size, float _posMax);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Ref<Rigidbody2D> m_body;
    bool m_initDone = false;
};

} // namespace bc
