#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;
class UIImage;

/// The tutorial hand's gesture, on a loop: the finger comes down and presses, drags the bucket to
/// one side and the other, lifts, and rests. Moves its own object (the fingertip is its pivot),
/// squeezes `m_Hand` while pressing and rings `m_Ripple` at the press. Real time: the menu shows it.
class TutoHand : public Component {
public:
    /// One pass of the gesture, seconds, and its phases' ends within it.
    static constexpr double kPeriod = 2.8;
    static constexpr double kPressAt = 0.45;
    static constexpr double kDragEnd = 2.25;
    static constexpr double kLiftEnd = 2.45;

    /// Sideways reach of the drag, canvas units.
    float m_DragDistance = 200;
    /// Height the finger hovers above the press point before it comes down, canvas units.
    float m_Hover = 70;
    /// Squeezed while pressing (optional).
    Ref<GameObject> m_Hand;
    /// The ring at the fingertip when it presses (optional).
    Ref<UIImage> m_Ripple;

    /// Where the gesture stands `t` seconds into a pass.
    struct Pose {
        float x = 0, y = 0;    ///< fingertip offset from its rest point, canvas units
        float handScale = 1;   ///< 1 lifted, smaller while pressing
        bool pressed = false;  ///< the finger is down
        float rippleScale = 0; ///< the press ring's scale (0: none)
        float rippleAlpha = 0; ///< and its opacity
        float alpha = 1;       ///< the hand's opacity
    };
    [[nodiscard]] Pose At(double t) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const Pose& pose);
    double m_start = 0;
};

} // namespace bc
