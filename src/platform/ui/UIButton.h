#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace bc {

/// A pressable interface element. The press shows as a slight shrink of the element; a release
/// over it clicks.
class UIButton : public Component {
public:
    /// Reacts to touches (also needs every group above to be interactable).
    bool interactable = true;
    /// Scale of the element while pressed.
    float pressedScale = 0.92f;

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    [[nodiscard]] bool IsPressed() const { return m_pressed; }
    /// Scale the canvas applies while drawing (pressedScale while pressed, else 1).
    [[nodiscard]] float FeedbackScale() const { return m_pressed ? pressedScale : 1.0f; }

    /// Called by the canvas's pointer handling.
    void PointerDown();
    void PointerUp(bool click);
    void CancelPress() { m_pressed = false; }

protected:
    void OnDisable() override { m_pressed = false; }

private:
    bool m_pressed = false;
};

} // namespace bc
