#include "player/OfflinePopup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace bc {

void OfflinePopup::Awake()
{
    if (UIButton* area = m_DismissArea.Get()) m_dismiss = area->onClick.Subscribe([this] { Dismiss(); });
}

void OfflinePopup::LateUpdate()
{
    // After the label's Translator, which writes the translation whenever the pop-up shows.
    if (m_Text.empty()) return;
    if (UIText* label = m_Label.Get(); label && label->text() != m_Text) label->SetText(m_Text);
}

bool OfflinePopup::IsShown() const
{
    return gameObject().activeInHierarchy();
}

void OfflinePopup::Dismiss()
{
    gameObject().SetActive(false);
}

} // namespace bc
