#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace bc {

class GameObject;

/// A sprung bar that balls knock about. This side sizes the bar; the spring comes with physics.
class SpinningBlades : public Component {
public:
    Ref<GameObject> m_N1; ///< scaled to the bar's size

    /// Bar of length `m_Largeur` and thickness `m_Hauteur` (world units).
    void Init(float m_Largeur, float m_Hauteur);
};

} // namespace bc
