#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace bc {

/// Drag input on an object: a press that begins on one of its colliders (on the object's own
/// layer) grabs it; every frame while the pointer stays down, OnTranslated reports how far the
/// pointer moved over the level (world units, projected as the touch control projects touches)
/// since the frame before. Lifting the pointer, or hiding the object, lets go at once.
class PointerSlider : public Component {
public:
    Event<Vec3> OnTranslated;
    /// The pointer's last world position while grabbed.
    Vec3 m_CursorPosition;

    [[nodiscard]] bool IsPointerDown() const { return m_isPointerDown; }

protected:
    void Update() override;
    void OnDisable() override { m_isPointerDown = false; }

private:
    bool m_isPointerDown = false;
};

} // namespace bc
