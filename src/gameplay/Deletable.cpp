#include "gameplay/Deletable.h"

#include "platform/core/GameObject.h"

namespace bc {

void Deletable::SetDeletable(bool isDeletable)
{
    if (GameObject* button = m_SwitchButton.Get()) button->SetActive(isDeletable);
}

bool Deletable::IsShownDeletable() const
{
    const GameObject* button = m_SwitchButton.Get();
    return button && button->activeSelf();
}

} // namespace bc
