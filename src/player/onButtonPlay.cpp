/*
 * Starts the game on a button press; with no UIButton on the object nothing is subscribed, and
 * with no GeneralManager a press does nothing.
 */
#include "player/onButtonPlay.h"

#include "core/GeneralManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

namespace bc {

void onButtonPlay::Awake()
{
    if (UIButton* button = gameObject().GetComponent<UIButton>())
        m_down = button->onPointerDown.Subscribe([this] { OnPointerDown(); });
}

void onButtonPlay::OnPointerDown()
{
    if (GeneralManager* general = GeneralManager::Instance()) general->StartGame();
}

} // namespace bc
