#include "views/PointerSlider.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "player/TouchArea.h"

namespace bc {

namespace {
/// The pointer on the level, or VectorNull when the touch control is absent or the ray misses.
Vec3 PointerOnLevel()
{
    const PlayerController* pc = PlayerController::Instance();
    return pc ? pc->ScreenToWorldRay() : PlayerController::VectorNull;
}
} // namespace

void PointerSlider::Update()
{
    const Input* in = engine().GetModule<Input>();
    if (!in) return;
    if (m_isPointerDown) {
        if (!in->GetPointer()) {
            m_isPointerDown = false;
            return;
        }
        // A frame whose touch misses the level reports nothing and keeps the last good position.
        const Vec3 p = PointerOnLevel();
        if (p == PlayerController::VectorNull) return;
        OnTranslated.Invoke(p - m_CursorPosition);
        m_CursorPosition = p;
        return;
    }
    if (!TouchArea::PressBeganOn(gameObject())) return;
    const Vec3 p = PointerOnLevel();
    if (p == PlayerController::VectorNull) return;
    m_isPointerDown = true;
    m_CursorPosition = p;
}

} // namespace bc
