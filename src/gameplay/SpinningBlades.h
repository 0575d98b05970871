#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;
class Renderable;

/// A sprung bar that balls knock about. This side sizes the bar; the spring comes with physics.
class SpinningBlades : public Component {
public:
    Ref<GameObject> m_N1; ///< scaled to the bar's size
    /// The pin the bar hangs from.
    Ref<Renderable> m_skinPinRenderer;

    /// Bar of length `m_Largeur` and thickness `m_Hauteur` (world units), held by a spring
    /// (1 Hz, damping 0.7) at its right end to the point of the world where that end is now.
    void Init(float m_Largeur, float m_Hauteur);
};

} // namespace bc
