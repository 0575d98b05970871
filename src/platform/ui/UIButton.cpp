/*
 * Raises press and release events, and a click only if the press still held at release.
 */
#include "platform/ui/UIButton.h"

namespace bc {

void UIButton::PointerDown()
{
    m_pressed = true;
    onPointerDown.Invoke();
}

void UIButton::PointerUp(bool click)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    onPointerUp.Invoke();
    if (click && wasPressed) onClick.Invoke();
}

} // namespace bc
