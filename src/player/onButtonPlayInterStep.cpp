/*
 * Passes a button press on to resumeGame; an unfilled one is skipped, because calling an empty
 * std::function throws.
 */
#include "player/onButtonPlayInterStep.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

namespace bc {

void onButtonPlayInterStep::Awake()
{
    if (UIButton* button = gameObject().GetComponent<UIButton>())
        m_down = button->onPointerDown.Subscribe([this] { OnPointerDown(); });
}

void onButtonPlayInterStep::OnPointerDown()
{
    if (resumeGame) resumeGame();
}

} // namespace bc
