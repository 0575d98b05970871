/*
 * Routes clicks of the button on the entry's own object to the subclass; without a button nothing
 * is subscribed.
 */
#include "views/ButtonHandler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"

namespace bc {

void ButtonHandler::Initialize()
{
    m_Button = gameObject().GetComponent<UIButton>();
    if (UIButton* button = m_Button.Get()) m_click = button->onClick.Subscribe([this] { OnButtonClicked(); });
}

} // namespace bc
