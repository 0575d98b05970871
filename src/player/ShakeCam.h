#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// A decaying noise shake of one node of the camera rig. The strength is shared by every
/// instance and decays in real time, so a shake lasts as long whatever the time scale.
class ShakeCam : public Component {
public:
    /// The node that shakes.
    Ref<GameObject> N_Shake;
    /// Remaining shake strength, shared by all instances; 1 lasts one second.
    static inline float coefShake = 0;

    /// Starts a shake of strength `coef` (no instance needed).
    static void shakeIt(float coef) { coefShake = coef; }
    /// The shake of a lost level.
    void gameOver() { coefShake = 0.5f; }

protected:
    void Start() override;
    void Update() override;
};

} // namespace bc
